#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/reflection.h"

namespace vehicle {

// Moves the on-screen gear selector (the slider on its object) for the
// inputs that are not a finger on it: the gear axis of a gamepad or a script,
// and a key that toggles between drive and reverse. The selector then
// changes the gear as if the player had dragged it.
class GearLever : public engine::Behaviour {
  ENGINE_COMPONENT(GearLever)
 public:
  std::string reverseKey = "R";

  void start() override;
  void update() override;

 private:
  float lastAxis_ = 0;
};

}  // namespace vehicle
