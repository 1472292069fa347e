#include "packages/land/land_shape.h"

#include <algorithm>
#include <cmath>

#include "packages/land/relief_noise.h"
#include "packages/roads/road_math.h"

namespace land {

namespace {

float distanceToLine(const std::vector<engine::Vec2>& line, float x, float z) {
  float best = 1e30f;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    engine::Vec2 a = line[i], b = line[i + 1];
    float dx = b.x - a.x, dz = b.y - a.y, len2 = dx * dx + dz * dz;
    float t = len2 > 0 ? std::clamp(((x - a.x) * dx + (z - a.y) * dz) / len2, 0.0f, 1.0f) : 0;
    float ex = x - a.x - dx * t, ez = z - a.y - dz * t;
    best = std::min(best, ex * ex + ez * ez);
  }
  return std::sqrt(best);
}

}  // namespace

float LandShape::heightAt(float x, float z) const {
  using roads::smoothstep;
  // Fractal noise gathers round its middle; spreading it lets the relief
  // reach both its foot and its full height.
  ReliefNoise noise(std::uint32_t(seed), featureSize);
  float h = plain + hills * smoothstep(0.2f, 0.8f, noise.at(x, z));
  for (const Mound& m : mounds) {
    if (!(m.radius > 0)) continue;
    float d = std::sqrt((x - m.x) * (x - m.x) + (z - m.z) * (z - m.z)) / m.radius;
    if (d < 1) h += m.height * (1 - d * d) * (1 - d * d);
  }
  if (river.size() >= 2) {
    // The bed lies below the sea's level so that one water plane fills the
    // river and the sea alike; the water's edge is at half the width and
    // the banks rise to the land over a width more.
    float half = riverWidth * 0.5f;
    float d = distanceToLine(river, x, z);
    if (d < half + riverWidth) {
      float bed = d < half ? -riverDepth * (1 - smoothstep(0.6f * half, half, d)) : 0;
      h = std::min(h, bed + (h - bed) * smoothstep(half, half + riverWidth, d));
    }
  }
  if (coast > 0) {
    float edge = std::min(std::min(x + sizeX * 0.5f, sizeX * 0.5f - x),
                          std::min(z + sizeZ * 0.5f, sizeZ * 0.5f - z));
    h = kSeaBed + (h - kSeaBed) * smoothstep(0, coast, edge);
  }
  return h;
}

}  // namespace land
