#pragma once

#include <cstdint>

#include "engine/math.h"

namespace engine {

// One live particle of an effect, in world space; size and colour are the
// current ones, worked out from its age each step so that drawing is a copy.
struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0;
  float lifetime = 1;
  float baseSize = 1;
  float size = 1;
  float angle = 0;  // degrees about the view axis
  float spin = 0;   // degrees a second
  Color tint{1, 1, 1, 1};
  Color color{1, 1, 1, 1};
  // Its own fixed place in 0..1, spread evenly over an effect's particles:
  // a picture that draws a share of them draws those below the share.
  float share = 0;
};

}  // namespace engine
