/*
 * Pulls the samples of a height grid towards the roads that cross it, changing the grid in place.
 * Roads are taken in list order and each blends from what the one before left, so the order
 * matters where two overlap.
 */
#include "packages/land/road_bed.h"

#include <algorithm>
#include <cmath>

#include "packages/roads/road_math.h"

namespace land {

void letRoadsIn(engine::HeightGrid& grid, engine::Vec3 offset,
                const std::vector<const roads::Road*>& roads, float blend) {
  if (!grid.valid()) return;
  blend = std::max(blend, 0.0f);
  for (const roads::Road* road : roads) {
    if (!road || !road->ready()) continue;
    // With an edge of 4 and a blend of 18 the land is fully the road's up to 5 m from the centre
    // line and its own again from 23 m.
    float core = road->edge() + 1, reach = core + blend;
    // Only the samples in the box around the road are tried; the road's own
    // buckets make each try a handful of segments.
    float x0 = 1e30f, z0 = 1e30f, x1 = -1e30f, z1 = -1e30f;
    for (const auto& s : road->line().samples()) {
      engine::Vec3 p = road->pointAt(s.along);
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      z0 = std::min(z0, p.z);
      z1 = std::max(z1, p.z);
    }
    float gx = offset.x + grid.origin.x, gz = offset.z + grid.origin.z;
    int c0 = std::max(0, int(std::floor((x0 - reach - gx) / grid.cell)));
    int c1 = std::min(grid.columns - 1, int(std::ceil((x1 + reach - gx) / grid.cell)));
    int r0 = std::max(0, int(std::floor((z0 - reach - gz) / grid.cell)));
    int r1 = std::min(grid.rows - 1, int(std::ceil((z1 + reach - gz) / grid.cell)));
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) {
        float x = gx + float(c) * grid.cell, z = gz + float(r) * grid.cell;
        auto n = road->nearest(x, z, reach);
        if (!n || road->onBridge(n->along)) continue;
        float& h = grid.heights[std::size_t(r) * grid.columns + c];
        // The road's height is in the world; the grid's heights count from the object's and the
        // grid's origins.
        float target = n->height - kRoadBedDrop - offset.y - grid.origin.y;
        float w = 1 - roads::smoothstep(core, reach, n->distance);
        h += (target - h) * w;
      }
    }
  }
}

}  // namespace land
