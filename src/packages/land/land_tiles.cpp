/*
 * Turns a height grid into separate meshes, one per tile, in row order. Neighbouring tiles each
 * carry their own copy of the samples on their shared border, and since heights and normals are
 * both read from the whole grid, the copies agree and the joins do not show. An invalid grid gives
 * an empty list.
 */
#include "packages/land/land_tiles.h"

#include <algorithm>
#include <cmath>

#include "packages/roads/road_math.h"

namespace land {

std::vector<std::shared_ptr<engine::Geometry>> landTiles(const engine::HeightGrid& grid,
                                                         float tileMetres) {
  std::vector<std::shared_ptr<engine::Geometry>> out;
  if (!grid.valid()) return out;
  // A tile is a whole number of cells: 64 m at a 5 m cell rounds 12.8 to 13 cells, 65 m. It is at
  // least one, or the loops below would never advance.
  int step = std::max(1, int(std::lround(tileMetres / grid.cell)));
  // The normals ask for samples one past the rim; these repeat the rim's own.
  auto h = [&](int c, int r) {
    return grid.sample(std::clamp(c, 0, grid.columns - 1), std::clamp(r, 0, grid.rows - 1));
  };
  for (int r0 = 0; r0 < grid.rows - 1; r0 += step) {
    for (int c0 = 0; c0 < grid.columns - 1; c0 += step) {
      int r1 = std::min(r0 + step, grid.rows - 1), c1 = std::min(c0 + step, grid.columns - 1);
      int width = c1 - c0 + 1;
      auto g = std::make_shared<engine::Geometry>();
      g->vertices.reserve(std::size_t(width) * (r1 - r0 + 1));
      for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
          float x = grid.origin.x + float(c) * grid.cell, z = grid.origin.z + float(r) * grid.cell;
          float dx = (h(c + 1, r) - h(c - 1, r)) / (2 * grid.cell);
          float dz = (h(c, r + 1) - h(c, r - 1)) / (2 * grid.cell);
          g->vertices.push_back({{x, grid.origin.y + grid.sample(c, r), z},
                                 roads::normalized({-dx, 1, -dz}),
                                 {x, z}});
        }
      }
      g->indices.reserve(std::size_t(c1 - c0) * (r1 - r0) * 6);
      for (int r = 0; r < r1 - r0; ++r) {
        for (int c = 0; c < c1 - c0; ++c) {
          // Split from (0, 0) to (1, 1), as the physics' grid is.
          auto v00 = std::uint32_t(r * width + c), v10 = v00 + 1;
          auto v01 = v00 + std::uint32_t(width), v11 = v01 + 1;
          g->indices.insert(g->indices.end(), {v00, v01, v11, v00, v11, v10});
        }
      }
      g->computeBounds();
      out.push_back(std::move(g));
    }
  }
  return out;
}

}  // namespace land
