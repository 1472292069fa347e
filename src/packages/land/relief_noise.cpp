/*
 * Sums octaves of value noise, each with twice the frequency and half the weight of the one
 * before, and each blending hashed values from the corners of whole-number cells.
 */
#include "packages/land/relief_noise.h"

#include <cmath>

namespace land {

namespace {

// Hashes a corner to [0, 1): the top 24 bits, which a float holds exactly, over 2 to the 24th.
float lattice(std::int32_t x, std::int32_t z, std::uint32_t salt) {
  std::uint32_t h = std::uint32_t(x) * 0x8DA6B343u ^ std::uint32_t(z) * 0xD8163841u ^ salt;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return float(h >> 8) * (1.0f / 16777216.0f);
}

// Slope and curvature are 0 at both ends, so neighbouring cells join without a crease.
float fade(float t) {
  return t * t * t * (t * (t * 6 - 15) + 10);
}

}  // namespace

float ReliefNoise::layer(float x, float z, std::uint32_t salt) const {
  float fx = std::floor(x), fz = std::floor(z);
  auto ix = std::int32_t(fx), iz = std::int32_t(fz);
  float u = fade(x - fx), v = fade(z - fz);
  float a = lattice(ix, iz, salt), b = lattice(ix + 1, iz, salt);
  float c = lattice(ix, iz + 1, salt), d = lattice(ix + 1, iz + 1, salt);
  return (a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v;
}

float ReliefNoise::at(float x, float z) const {
  float sum = 0, weight = 0, amplitude = 1, f = frequency_;
  for (int o = 0; o < octaves_; ++o) {
    std::uint32_t salt = seed_ * 0x9E3779B1u + std::uint32_t(o) * 0x85EBCA77u;
    // Each octave is shifted so their lattices do not line up.
    sum += amplitude * layer(x * f + float(o) * 17.31f, z * f - float(o) * 9.73f, salt);
    weight += amplitude;
    amplitude *= 0.5f;
    f *= 2;
  }
  // Four octaves weigh 1 + 0.5 + 0.25 + 0.125 = 1.875; dividing by that brings the sum back to
  // 0..1.
  return weight > 0 ? sum / weight : 0;
}

}  // namespace land
