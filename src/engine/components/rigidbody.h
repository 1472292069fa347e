#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/reflection.h"

namespace engine {

// A body moved by physics. Constraints are a bit mask: 2/4/8 freeze position
// x/y/z, 16/32/64 rotation x/y/z; 126 freezes all, 0 none.
class Rigidbody : public Component {
  ENGINE_COMPONENT(Rigidbody)
 public:
  static constexpr int kFreezeAll = 126;
  static constexpr int kFreezeNone = 0;

  int constraints = kFreezeNone;
  float mass = 1;
  bool kinematic = false;
  Vec3 velocity;
  Vec3 angularVelocity;
};

}  // namespace engine
