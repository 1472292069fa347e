#pragma once

#include <vector>

#include "engine/math.h"

namespace land {

// A hand-placed hill (height above 0) or hollow (below 0).
struct Mound {
  float x = 0, z = 0, radius = 0, height = 0;
};

// What the land is made from, in the land object's frame (metres).
struct LandShape {
  float sizeX = 0, sizeZ = 0, cell = 5;
  float plain = 2;
  float hills = 0, featureSize = 250;
  int seed = 0;
  float coast = 0;
  std::vector<Mound> mounds;
  std::vector<engine::Vec2> river;
  float riverWidth = 16, riverDepth = 2.5f;
  static constexpr float kSeaBed = -6;

  // The land's own height at (x, z), before any road is let into it.
  float heightAt(float x, float z) const;
};

}  // namespace land
