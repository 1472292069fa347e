#pragma once

#include <array>

#include "engine/math.h"

namespace platform {

// A column-major 4x4 matrix, as GL takes it.
struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  const float* data() const { return m.data(); }
  friend Mat4 operator*(const Mat4& a, const Mat4& b);
};

// Vertical field of view in degrees; GL's clip space.
Mat4 perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
// The game's axes are x right, y up, z forward; GL's eye looks down -z, so
// the view flips z (and with it the winding the rasteriser sees).
Mat4 viewFromPose(engine::Vec3 eye, engine::Quat rotation);

// The six planes of a view-projection, for throwing away what cannot be seen.
class Frustum {
 public:
  explicit Frustum(const Mat4& viewProjection);
  Frustum() = default;
  bool sphereVisible(engine::Vec3 centre, float radius) const;

 private:
  std::array<std::array<float, 4>, 6> planes_{};
};

}  // namespace platform
