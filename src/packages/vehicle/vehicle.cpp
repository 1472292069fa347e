#include "packages/vehicle/vehicle.h"

#include "engine/runtime.h"

namespace vehicle {

const engine::ClassInfo& Vehicle::staticClass() {
  static const engine::ClassInfo info = engine::ClassBuilder<Vehicle, engine::Behaviour>("Vehicle")
                                            .field("player", &Vehicle::player)
                                            .field("engineRunning", &Vehicle::engineRunning)
                                            .field("controllable", &Vehicle::controllable)
                                            .field("gear", &Vehicle::gear)
                                            .build();
  return info;
}

engine::GameObject* findPlayerVehicle() {
  engine::GameObject* found = nullptr;
  engine::world().forEachObject([&](engine::GameObject& o) {
    if (found || !o.activeInHierarchy()) return;
    if (auto v = o.getComponent<Vehicle>().tryGet(); v && v->player) found = &o;
  });
  return found;
}

engine::GameObject& playerVehicle() {
  if (engine::GameObject* o = findPlayerVehicle()) return *o;
  throw engine::MissingReference("the player vehicle (none in the scene)");
}

}  // namespace vehicle
