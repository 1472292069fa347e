#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/geometry/geometry.h"

namespace platform {

// The lying faces of a generated road, sorted into square buckets over the
// ground plane, so that a shadow finds the surface under a point among a
// handful of triangles instead of all of them. Walls (a kerb's side) are left
// out: nothing rests on them.
class TriangleHeights {
 public:
  void build(std::shared_ptr<const engine::Geometry> geometry);
  // The highest surface under (x, z) that is not above top, all in the
  // mesh's frame; false when there is none.
  bool below(float x, float z, float top, float& height) const;

 private:
  std::shared_ptr<const engine::Geometry> geometry_;
  float x0_ = 0, z0_ = 0, cell_ = 1;
  int columns_ = 0, rows_ = 0;
  std::vector<std::uint32_t> start_;      // bucket b holds entries start_[b] .. start_[b + 1]
  std::vector<std::uint32_t> triangles_;  // first index of each triangle, bucket by bucket
};

}  // namespace platform
