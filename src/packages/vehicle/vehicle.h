#pragma once

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/reflection.h"

namespace vehicle {

// A drivable vehicle of the driving package; the one marked as the player's
// is what the game means by "the player vehicle".
class Vehicle : public engine::Behaviour {
  ENGINE_COMPONENT(Vehicle)
 public:
  bool player = true;
  bool engineRunning = true;
  bool controllable = true;
  int gear = 0;  // 0 forward, 1 neutral, 2 reverse
};

// The player vehicle in the loaded scene, found by type; throws MissingReference
// when there is none (an inactive vehicle is not found, as on a device).
engine::GameObject& playerVehicle();
engine::GameObject* findPlayerVehicle();

}  // namespace vehicle
