#pragma once

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <memory>

#include "engine/geometry/geometry.h"

namespace platform {

// The land's heights as one static solid, split into triangles the way
// HeightGrid::heightAt splits its cells, so that what the bus stands on is
// where the land is drawn. Holds the heights, which the library reads in place.
class GridShape : public btHeightfieldTerrainShape {
 public:
  explicit GridShape(std::shared_ptr<const engine::HeightGrid> grid);
  // Where the shape sits in its object's frame: the library puts the middle
  // of the grid's bounds at the shape's origin.
  btTransform place() const;

 private:
  std::shared_ptr<const engine::HeightGrid> grid_;
  float low_, high_;
};

}  // namespace platform
