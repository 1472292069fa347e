/*
 * Builds rotations from Euler angles or a direction, combines them, turns vectors by them and
 * reads the angles back. The functions share one convention, yaw * pitch * roll, so
 * fromEulerDegrees() and toEulerDegrees() must change together.
 */
#include "engine/math.h"

#include <algorithm>
#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

Quat axisAngle(float ax, float ay, float az, float radians) {
  float s = std::sin(radians * 0.5f);
  return {std::cos(radians * 0.5f), ax * s, ay * s, az * s};
}

// Angles read back in 0..360, as an editor shows them.
float wrapDegrees(float d) {
  // fmod keeps the sign: -30 stays -30 here and becomes 330 below.
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  // A tiny negative such as -0.0001 would otherwise read as almost 360.
  if (d >= 359.9995f) d = 0;
  return d;
}
}  // namespace

Quat operator*(Quat a, Quat b) {
  return {
      a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
      a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x, a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

Quat Quat::fromEulerDegrees(Vec3 e) {
  Quat qy = axisAngle(0, 1, 0, e.y * kDegToRad);
  Quat qx = axisAngle(1, 0, 0, e.x * kDegToRad);
  Quat qz = axisAngle(0, 0, 1, e.z * kDegToRad);
  return qy * qx * qz;
}

Quat Quat::lookAlong(Vec3 dir) {
  float len = dir.length();
  if (len <= 0) return {};
  float yaw = std::atan2(dir.x, dir.z) * kRadToDeg;
  // A positive turn about x tips +z downwards, hence the minus: straight up gives a pitch of -90.
  float pitch = -std::asin(std::clamp(dir.y / len, -1.0f, 1.0f)) * kRadToDeg;
  return fromEulerDegrees({pitch, yaw, 0});
}

Vec3 Quat::toEulerDegrees() const {
  // Inverse of Y * X * Z: pitch from the rotated forward axis, then yaw and roll.
  float sinX = 2.0f * (w * x - y * z);
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  // Near a pitch of ±90 yaw and roll turn about the same line, so roll is set to 0 and yaw carries
  // the whole turn.
  if (std::fabs(sinX) > 0.99999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(2.0f * (w * y - x * z), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRadToDeg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
  }
  return {wrapDegrees(ex), wrapDegrees(ey), wrapDegrees(ez)};
}

Vec3 Quat::rotate(Vec3 v) const {
  Quat p{0, v.x, v.y, v.z};
  // inverse() only flips signs, so this needs a unit quaternion; another length would scale the
  // vector.
  Quat r = (*this) * p * inverse();
  return {r.x, r.y, r.z};
}

}  // namespace engine
