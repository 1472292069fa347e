#include "engine/routine.h"

#include <array>
#include <new>
#include <vector>

#include "engine/scheduler.h"

namespace engine {

#if !defined(__SANITIZE_ADDRESS__)
namespace {
// Frames are recycled by size class; a game's sequences come in a handful of
// sizes, so the free lists settle quickly and stay small.
constexpr std::size_t kClassSize = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled

struct FreeList {
  std::array<std::vector<void*>, kClasses> lists;
  ~FreeList() {
    for (auto& l : lists)
      for (void* p : l) ::operator delete(p);
  }
};

FreeList& pool() {
  static FreeList p;
  return p;
}

std::size_t sizeClass(std::size_t size) {
  return (size + kClassSize - 1) / kClassSize;
}
}  // namespace
#endif

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer every frame goes to the heap, so that a frame
// used after its end is caught rather than hidden by the recycling.
void* FramePool::allocate(std::size_t size) {
  return ::operator new(size);
}
void FramePool::release(void* p, std::size_t) noexcept {
  ::operator delete(p);
}
#else
void* FramePool::allocate(std::size_t size) {
  std::size_t c = sizeClass(size);
  if (c >= kClasses) return ::operator new(size);
  auto& list = pool().lists[c];
  if (!list.empty()) {
    void* p = list.back();
    list.pop_back();
    return p;
  }
  return ::operator new(c* kClassSize);
}

void FramePool::release(void* p, std::size_t size) noexcept {
  std::size_t c = sizeClass(size);
  if (c >= kClasses) {
    ::operator delete(p);
    return;
  }
  try {
    pool().lists[c].push_back(p);
  } catch (...) {
    ::operator delete(p);
  }
}
#endif

namespace {
coro::coroutine_handle<> g_next;
}

void resumeNext(coro::coroutine_handle<> h) noexcept {
  g_next = h;
}

void resumeChain(coro::coroutine_handle<> h) {
  // A chain started from inside another (a routine starting a routine) keeps
  // the outer chain's next step for when it returns.
  coro::coroutine_handle<> outer = std::exchange(g_next, {});
  while (h) {
    h.resume();
    h = std::exchange(g_next, {});
  }
  g_next = outer;
}

void WaitSeconds::await_suspend(coro::coroutine_handle<> h) const {
  Scheduler::active().suspendFor(h, seconds);
}

void NextFrame::await_suspend(coro::coroutine_handle<> h) const {
  Scheduler::active().suspendOneFrame(h);
}

}  // namespace engine
