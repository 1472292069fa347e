#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/object.h"

namespace game {

// Passes an animation event of its object on to another object: a clip's
// events reach only the animated object's own behaviours, and the ship's
// arrival ends in the cut scene's controller. Hiding the animated object ends
// its animation, so the event then never comes.
class ClipRelay : public engine::Behaviour {
  ENGINE_COMPONENT(ClipRelay)
 public:
  engine::Ref<engine::GameObject> target;
  std::string method;

  // What the clip's event calls: `method` on the behaviours of `target`.
  void Relay();
};

}  // namespace game
