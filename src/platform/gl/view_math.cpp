/*
 * Builds the matrices that take world points to GL's clip space and tests spheres against the
 * volume they enclose. Vectors are columns, so the projection goes on the left of the view in the
 * product a Frustum is made from.
 */
#include "platform/gl/view_math.h"

#include <cmath>
#include <numbers>

namespace platform {

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a.at(row, k) * b.at(k, col);
      r.at(row, col) = s;
    }
  return r;
}

Mat4 perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
  // Dividing by 360 takes half the angle in radians: 90 degrees gives tan(45) = 1, so f is 1.
  float f = 1.0f / std::tan(fovYDegrees * std::numbers::pi_v<float> / 360.0f);
  Mat4 p;
  p.m.fill(0);
  p.at(0, 0) = f / aspect;
  p.at(1, 1) = f;
  // Maps the near plane to -1 and the far one to 1: with 1 and 3 these are -2 and -3, and z = -3
  // gives (6 - 3) / 3 = 1.
  p.at(2, 2) = (farZ + nearZ) / (nearZ - farZ);
  p.at(2, 3) = 2 * farZ * nearZ / (nearZ - farZ);
  p.at(3, 2) = -1;
  return p;
}

Mat4 viewFromPose(engine::Vec3 eye, engine::Quat rotation) {
  engine::Vec3 right = rotation.rotate({1, 0, 0});
  engine::Vec3 up = rotation.rotate({0, 1, 0});
  engine::Vec3 forward = rotation.rotate({0, 0, 1});
  auto dot = [](engine::Vec3 a, engine::Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
  Mat4 v;
  const engine::Vec3 rows[3] = {right, up, forward * -1};
  for (int r = 0; r < 3; ++r) {
    v.at(r, 0) = rows[r].x;
    v.at(r, 1) = rows[r].y;
    v.at(r, 2) = rows[r].z;
    v.at(r, 3) = -dot(rows[r], eye);
  }
  return v;
}

Frustum::Frustum(const Mat4& vp) {
  // Gribb and Hartmann: each plane is the fourth row plus or minus another.
  for (int i = 0; i < 6; ++i) {
    int axis = i / 2;
    float sign = (i % 2) ? -1.0f : 1.0f;
    auto& p = planes_[i];
    for (int c = 0; c < 4; ++c) p[c] = vp.at(3, c) + sign * vp.at(axis, c);
    float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    if (len > 0)
      for (float& x : p) x /= len;
  }
}

bool Frustum::sphereVisible(engine::Vec3 c, float radius) const {
  // Planes face inwards, so one plane with the whole sphere behind it is enough to reject.
  for (const auto& p : planes_)
    if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
  return true;
}

}  // namespace platform
