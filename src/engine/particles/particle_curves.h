#pragma once

#include "engine/list.h"
#include "engine/math.h"

namespace engine {

// A curve of [time 0..1, value] keys read linearly between them; 1 when empty.
float curveValue(const List<Vec2>& keys, float t);
// Colours spread evenly over 0..1, read linearly between them; white when empty.
Color gradientValue(const List<Color>& keys, float t);

}  // namespace engine
