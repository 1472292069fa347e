/*
 * Refits the vehicle on this object once, at start, from the garage choice kept across scenes.
 */
#include "world/chosen_bus.h"

#include "engine/object.h"
#include "packages/vehicle/vehicle.h"
#include "state/cross_scene_state.h"

namespace game {

const engine::ClassInfo& ChosenBus::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<ChosenBus, engine::Behaviour>("ChosenBus")
          .field("models", &ChosenBus::models)
          .build();
  return info;
}

void ChosenBus::start() {
  // Garage positions count from 1, so 1 picks models[0]; the initial 0 becomes -1 and returns
  // below.
  const long chosen = state::CrossSceneState::carNumber - 1;
  if (chosen < 0 || chosen >= models.size()) return;
  const BusModel& model = *models[chosen];
  object().getComponent<vehicle::Vehicle>()->refit(model.drivetrain(), model.mass, model.grip);
}

}  // namespace game
