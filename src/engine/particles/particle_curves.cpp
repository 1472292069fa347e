/*
 * Samples curves and gradients by linear interpolation, holding the end values outside the keys'
 * range.
 */
#include "engine/particles/particle_curves.h"

#include <algorithm>

namespace engine {

float curveValue(const List<Vec2>& keys, float t) {
  if (keys.empty()) return 1;
  if (t <= keys[0].x) return keys[0].y;
  for (long i = 1; i < keys.size(); ++i) {
    // Keys must be in rising x order. Where two share an x, t at that x takes the first one's
    // value.
    if (t <= keys[i].x) {
      Vec2 a = keys[i - 1], b = keys[i];
      float span = b.x - a.x;
      return span > 0 ? a.y + (b.y - a.y) * (t - a.x) / span : b.y;
    }
  }
  return keys[keys.size() - 1].y;
}

Color gradientValue(const List<Color>& keys, float t) {
  if (keys.empty()) return {1, 1, 1, 1};
  if (keys.size() == 1) return keys[0];
  float pos = std::clamp(t, 0.0f, 1.0f) * float(keys.size() - 1);
  // The cap keeps i + 1 in the list at t = 1, where f becomes 1. With three keys, t = 0.75 gives
  // pos 1.5, halfway from the second to the third.
  long i = std::min(long(pos), keys.size() - 2);
  float f = pos - float(i);
  Color a = keys[i], b = keys[i + 1];
  return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
          a.a + (b.a - a.a) * f};
}

}  // namespace engine
