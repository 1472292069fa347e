/*
 * Spawns vehicles from templates and keeps track of the player's one in two places: the player
 * flag on each Vehicle, and the reference g_current. Registering a vehicle sets both,
 * deregistering clears only the flags, and setCurrentPlayerVehicle changes only the reference, so
 * the two can differ.
 */
#include "packages/vehicle/demo_vehicles.h"

#include "engine/runtime.h"
#include "packages/vehicle/vehicle.h"

namespace vehicle {

namespace {
engine::Ref<engine::GameObject> g_current{"the current player vehicle"};
}

const engine::ClassInfo& DemoVehicles::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<DemoVehicles, engine::Component>("DemoVehicles")
          .field("templates", &DemoVehicles::templates)
          .build();
  return info;
}

DemoVehicles& demoVehicles() {
  DemoVehicles* found = nullptr;
  // The walk goes on after a match, so the check on found keeps the first one.
  engine::world().forEachObject([&](engine::GameObject& o) {
    if (!found) found = o.getComponent<DemoVehicles>().tryGet();
  });
  if (!found) throw engine::MissingReference("the demo vehicle list (none in the scene)");
  return *found;
}

engine::GameObject& spawnVehicle(const engine::GameObject& from, engine::Vec3 position,
                                 engine::Quat rotation, bool registerAsPlayer, bool controllable,
                                 bool engineRunning) {
  engine::GameObject& v = engine::world().instantiate(from);
  v.setPosition(position);
  v.setRotation(rotation);
  Vehicle& car = v.component<Vehicle>();
  // The copy starts unregistered whatever its template says; only registerPlayerVehicle below sets
  // the flag.
  car.player = false;
  car.controllable = controllable;
  car.engineRunning = engineRunning;
  if (registerAsPlayer) registerPlayerVehicle(v);
  return v;
}

void registerPlayerVehicle(engine::GameObject& vehicle) {
  // Clearing comes first, because the walk may reach this vehicle too and would undo its new flag.
  engine::world().forEachObject([](engine::GameObject& o) {
    if (Vehicle* v = o.getComponent<Vehicle>().tryGet()) v->player = false;
  });
  vehicle.component<Vehicle>().player = true;
  g_current = vehicle.self();
}

// g_current stays as it was, so currentPlayerVehicle() still gives the last one set.
void deregisterPlayerVehicle() {
  engine::world().forEachObject([](engine::GameObject& o) {
    if (Vehicle* v = o.getComponent<Vehicle>().tryGet()) v->player = false;
  });
}

void setCurrentPlayerVehicle(engine::GameObject& vehicle) {
  g_current = vehicle.self();
}

engine::Ref<engine::GameObject> currentPlayerVehicle() {
  return g_current;
}

}  // namespace vehicle
