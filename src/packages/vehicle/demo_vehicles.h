#pragma once

#include "engine/component.h"
#include "engine/list.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflection.h"

namespace vehicle {

// The driving package's demo vehicles: templates, in list order, that a
// showroom spawns copies of.
class DemoVehicles : public engine::Component {
  ENGINE_COMPONENT(DemoVehicles)
 public:
  engine::List<engine::Ref<engine::GameObject>> templates;
};

// The demo list of the loaded scene; throws MissingReference when there is none.
DemoVehicles& demoVehicles();

// A new vehicle from a template, at a pose, with its three package flags.
engine::GameObject& spawnVehicle(const engine::GameObject& from, engine::Vec3 position,
                                 engine::Quat rotation, bool registerAsPlayer, bool controllable,
                                 bool engineRunning);

// Makes this vehicle the one the player drives (the others stop being so).
void registerPlayerVehicle(engine::GameObject& vehicle);
void deregisterPlayerVehicle();
// The package's current player vehicle, as a value only: it registers nothing.
void setCurrentPlayerVehicle(engine::GameObject& vehicle);
engine::Ref<engine::GameObject> currentPlayerVehicle();

}  // namespace vehicle
