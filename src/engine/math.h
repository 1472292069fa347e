#pragma once

#include <cmath>

namespace engine {

// A position, direction or Euler angle triple.
struct Vec3 {
  float x = 0, y = 0, z = 0;

  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3 a, Vec3 b) = default;
  float length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline float distance(Vec3 a, Vec3 b) {
  return (a - b).length();
}
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * t;
}

// Texture offsets and other 2D values.
struct Vec2 {
  float x = 0, y = 0;
  friend bool operator==(Vec2 a, Vec2 b) = default;
};

// An RGBA colour, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color a, Color b) = default;
};

// A rotation. Euler angles are in degrees and apply Z, then X, then Y, so that
// yaw (Y) is the outermost turn as a driver thinks of heading.
struct Quat {
  float w = 1, x = 0, y = 0, z = 0;

  static Quat fromEulerDegrees(Vec3 e);
  // The turn that points the forward axis (+z) along dir, with no roll.
  static Quat lookAlong(Vec3 dir);
  Vec3 toEulerDegrees() const;
  Vec3 rotate(Vec3 v) const;
  Quat inverse() const { return {w, -x, -y, -z}; }
  friend Quat operator*(Quat a, Quat b);
  friend bool operator==(Quat a, Quat b) = default;
};

}  // namespace engine
