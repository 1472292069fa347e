/*
 * Wraps a shared height grid as a Bullet heightfield and computes the offset that lines it up with
 * the grid's origin. The lowest and highest heights serve both as the bounds given to Bullet and
 * for the vertical centre in place.
 */
#include "platform/physics/grid_shape.h"

#include <algorithm>

namespace platform {

namespace {

// The grid needs at least one height, since the result is dereferenced unchecked.
float lowest(const engine::HeightGrid& g) {
  return *std::min_element(g.heights.begin(), g.heights.end());
}
float highest(const engine::HeightGrid& g) {
  return *std::max_element(g.heights.begin(), g.heights.end());
}

}  // namespace

GridShape::GridShape(std::shared_ptr<const engine::HeightGrid> grid)
    // Edges flipped: each cell is split from its (0, 0) corner to its (1, 1) one.
    : btHeightfieldTerrainShape(grid->columns, grid->rows, grid->heights.data(), lowest(*grid),
                                highest(*grid), 1, true),
      grid_(std::move(grid)),
      low_(lowest(*grid_)),
      high_(highest(*grid_)) {
  // Bullet spaces samples one unit apart, so x and z are stretched by the cell size while heights
  // stay as they are.
  setLocalScaling({grid_->cell, 1, grid_->cell});
}

btTransform GridShape::place() const {
  const engine::HeightGrid& g = *grid_;
  // Five columns have four cells between them: with origin 10 and cell 2 the middle is 10 + 0.5 *
  // 4 * 2 = 14.
  btVector3 middle(g.origin.x + 0.5f * float(g.columns - 1) * g.cell,
                   g.origin.y + 0.5f * (low_ + high_),
                   g.origin.z + 0.5f * float(g.rows - 1) * g.cell);
  return btTransform(btQuaternion::getIdentity(), middle);
}

}  // namespace platform
