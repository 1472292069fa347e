#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace engine {

// A fixed ring of commands from one writer thread to one reader thread,
// with neither ever waiting nor allocating: how the game's frame talks to
// the sound card's callback.
template <class T, std::size_t N>
class CommandQueue {
  static_assert((N & (N - 1)) == 0, "the ring's size is a power of two");

 public:
  // False when the ring is full; the command is then dropped.
  bool push(const T& item) {
    std::size_t w = write_.load(std::memory_order_relaxed);
    if (w - read_.load(std::memory_order_acquire) == N) return false;
    ring_[w % N] = item;
    write_.store(w + 1, std::memory_order_release);
    return true;
  }
  bool pop(T& item) {
    std::size_t r = read_.load(std::memory_order_relaxed);
    if (r == write_.load(std::memory_order_acquire)) return false;
    item = ring_[r % N];
    read_.store(r + 1, std::memory_order_release);
    return true;
  }

 private:
  std::array<T, N> ring_{};
  std::atomic<std::size_t> write_{0};
  std::atomic<std::size_t> read_{0};
};

}  // namespace engine
