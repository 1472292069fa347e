#pragma once

#include <cstdint>

namespace land {

// Seeded fractal value noise for the lie of the land: smooth, the same for
// the same seed everywhere, about 0..1.
class ReliefNoise {
 public:
  ReliefNoise(std::uint32_t seed, float featureSize, int octaves = 4)
      : seed_(seed), frequency_(featureSize > 0 ? 1.0f / featureSize : 0), octaves_(octaves) {}
  float at(float x, float z) const;

 private:
  float layer(float x, float z, std::uint32_t salt) const;

  std::uint32_t seed_;
  float frequency_;
  int octaves_;
};

}  // namespace land
