#pragma once

#include <cstdint>

namespace land {

// Our own small random source (SplitMix64), so the same seed gives the same
// world on every build and library.
class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // In [0, 1).
  float unit() { return float(next() >> 40) * (1.0f / 16777216.0f); }
  float between(float a, float b) { return a + (b - a) * unit(); }

 private:
  std::uint64_t state_;
};

}  // namespace land
