#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/reflection.h"

namespace engine {

// A box volume: solid for contacts, or a trigger that reports entries and exits.
class BoxCollider : public Component {
  ENGINE_COMPONENT(BoxCollider)
 public:
  bool enabled = true;
  bool trigger = false;
  Vec3 center;
  Vec3 size{1, 1, 1};
};

}  // namespace engine
