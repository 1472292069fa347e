#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/geometry/geometry.h"

namespace platform {

// The mesh a triangle shape reads from: the physics library keeps pointers
// into the vertices and indices, so the shape holds the geometry alive.
struct TriangleSource {
  explicit TriangleSource(std::shared_ptr<const engine::Geometry> geometry);
  std::shared_ptr<const engine::Geometry> geometry;
  btTriangleIndexVertexArray mesh;
};

// A generated road's triangles as one static solid, with a tree of boxes over
// them so that a wheel's ray or a body meets only the few triangles near it.
class TriangleShape : private TriangleSource, public btBvhTriangleMeshShape {
 public:
  explicit TriangleShape(std::shared_ptr<const engine::Geometry> geometry);
  // False for a mesh the library must not be given: no triangles, or an
  // index past the last vertex.
  static bool usable(const engine::Geometry& geometry);
  // The mesh it was made over (kept alive by the shape).
  const engine::Geometry* geometry() const { return TriangleSource::geometry.get(); }
};

}  // namespace platform
