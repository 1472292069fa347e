/*
 * Links the on-screen gauges to the vehicle: FuelDrain lowers the level's gauge and copies it to
 * the tank, and GearTint turns the selector's value into a gear.
 */
#include "world/gauges.h"

#include <cmath>

#include "engine/components/image.h"
#include "engine/runtime.h"
#include "level/game_manager.h"
#include "packages/vehicle/vehicle.h"

namespace game {

const engine::ClassInfo& FuelDrain::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<FuelDrain, engine::Behaviour>("FuelDrain").build();
  return info;
}

const engine::ClassInfo& GearTint::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<GearTint, engine::Behaviour>("GearTint")
          .field("Forward", &GearTint::Forward, engine::kRequired)
          .field("Backward", &GearTint::Backward, engine::kRequired)
          .field("direction", &GearTint::direction)
          .method("GearChanged", &GearTint::GearChanged)
          .build();
  return info;
}

void FuelDrain::update() {
  engine::Image& gauge = *GameManager::Instance->Fulebar;
  // The step is per update, not per second: going from 1 to 0 takes about 10,000 frames of full
  // press.
  if (engine::input().accelerator >= 1) gauge.setFill(gauge.fill() - 0.0001f);
  // The driving package's tank shows what the gauge shows.
  if (engine::GameObject* bus = GameManager::Instance->Bus1.tryGet())
    if (vehicle::Vehicle* v = bus->getComponent<vehicle::Vehicle>().tryGet())
      v->fuel = gauge.fill();
}

void GearTint::GearChanged(float value) {
  engine::GameObject* bus = vehicle::findPlayerVehicle();
  // Leaving before direction is stored means the same position can still be applied once there is
  // a bus.
  if (!bus) return;
  // Only 0 itself gives 0; values up to 0.5 give 1 and those above give 2, so 0.3 becomes
  // ceil(0.6) = 1.
  auto d = static_cast<std::int32_t>(std::ceil(value * 2));
  if (d == direction) return;
  direction = d;
  bus->component<vehicle::Vehicle>().gear = d;
  const engine::Color lit{255, 255, 255, 255}, dark{0, 0, 0, 255};
  // Position 1 matches neither branch, so the lamps and signs keep their last state.
  if (d == 0) {
    GameManager::Instance->Gear[0]->color = lit;
    GameManager::Instance->Gear[1]->color = dark;
    Forward->setActive(true);
    Backward->setActive(false);
  } else if (d == 2) {
    GameManager::Instance->Gear[0]->color = dark;
    GameManager::Instance->Gear[1]->color = lit;
    Forward->setActive(false);
    Backward->setActive(true);
  }
}

}  // namespace game
