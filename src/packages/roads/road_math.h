#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/math.h"

namespace roads {

// Small vector helpers the road and land generators share.
inline float dot(engine::Vec3 a, engine::Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline engine::Vec3 cross(engine::Vec3 a, engine::Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline engine::Vec3 normalized(engine::Vec3 v) {
  float l = v.length();
  return l > 0 ? v * (1.0f / l) : engine::Vec3{0, 1, 0};
}
// A float as exact text (hexadecimal), so that a description written out
// this way is the same text only when every number in it is the same.
inline void appendExact(std::string& text, float v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%a,", double(v));
  text += buf;
}
inline float smoothstep(float edge0, float edge1, float x) {
  if (edge1 <= edge0) return x < edge0 ? 0.0f : 1.0f;
  float t = std::fmin(std::fmax((x - edge0) / (edge1 - edge0), 0.0f), 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace roads
