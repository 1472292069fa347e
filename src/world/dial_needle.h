#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/reflection.h"

namespace game {

// A needle of the cab's dashboard: turns its object about its own forward
// axis across the dial, from rest at nothing to `sweep` degrees at `full`,
// as the player bus's speed (km/h) or its engine's revs (rpm) say.
class DialNeedle : public engine::Behaviour {
  ENGINE_COMPONENT(DialNeedle)
 public:
  std::string reads = "speed";  // "speed" or "revs"
  float full = 100;
  float sweep = 240;
  // The needle's angle now, degrees from rest, for the scripts.
  float degrees = 0;

  void start() override;
  void lateUpdate() override;

 private:
  engine::Quat rest_;
};

}  // namespace game
