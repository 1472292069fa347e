#pragma once

#include <cstdint>

namespace engine {

// A small, fast generator each emitter owns, so an effect plays out the same
// way on every run whatever other effects do.
class ParticleRandom {
 public:
  void seed(std::uint64_t s) {
    state_ = s * 6364136223846793005ull + 1442695040888963407ull;
    next();
  }
  std::uint32_t next() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ull + 1442695040888963407ull;
    auto xorshifted = std::uint32_t(((old >> 18u) ^ old) >> 27u);
    auto rot = std::uint32_t(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }
  // In [0, 1).
  float unit() { return float(next() >> 8) * (1.0f / 16777216.0f); }
  // In [-1, 1).
  float signedUnit() { return unit() * 2 - 1; }

 private:
  std::uint64_t state_ = 0;
};

}  // namespace engine
