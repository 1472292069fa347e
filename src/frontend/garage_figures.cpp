/*
 * Fills the garage card from the BusModel of the chosen bus. The choice is a shared number,
 * CrossSceneState::carNumber, which update() compares with the number last handled, so the card is
 * rewritten only when the choice moves. Each bar is a figure divided by what a full bar stands
 * for, held to 0..1.
 */
#include "frontend/garage_figures.h"

#include <algorithm>
#include <cstdio>

#include "state/cross_scene_state.h"

namespace game {

const engine::ClassInfo& GarageFigures::staticClass() {
  using G = GarageFigures;
  // The ranges of the four full figures start above zero because the bars divide by them.
  static const engine::ClassInfo info =
      engine::ClassBuilder<G, engine::Behaviour>("GarageFigures")
          .field("models", &G::models)
          .field("title", &G::title, engine::kRequired)
          .field("speed", &G::speed, engine::kRequired)
          .field("acceleration", &G::acceleration, engine::kRequired)
          .field("handling", &G::handling, engine::kRequired)
          .field("weight", &G::weight, engine::kRequired)
          .field("fullSpeed", &G::fullSpeed)
          .range(1, 1000)
          .field("fullAcceleration", &G::fullAcceleration)
          .range(1, 10000)
          .field("fullGrip", &G::fullGrip)
          .range(0.1f, 10)
          .field("fullSteerRate", &G::fullSteerRate)
          .range(1, 1000)
          .build();
  return info;
}

float GarageFigures::speedBar(const BusModel& m) const {
  return std::clamp(m.topSpeed / fullSpeed, 0.0f, 1.0f);
}

float GarageFigures::accelerationBar(const BusModel& m) const {
  // Pull for each tonne: 2200 over 12 tonnes is about 183, which fills 0.61 of a bar whose full
  // mark is 300.
  return std::clamp(m.power / (m.mass / 1000) / fullAcceleration, 0.0f, 1.0f);
}

float GarageFigures::handlingBar(const BusModel& m) const {
  // With a grip of 1.4 of 2 and a steer rate of 120 of 180, the bar fills to half of 0.70 + 0.67,
  // about 0.68. The clamp comes after the sum, so one half above its full mark can make up for the
  // other.
  return std::clamp(0.5f * (m.grip / fullGrip + m.steerRate / fullSteerRate), 0.0f, 1.0f);
}

void GarageFigures::start() {
  show(state::CrossSceneState::carNumber);
}

void GarageFigures::update() {
  if (state::CrossSceneState::carNumber != shown_) show(state::CrossSceneState::carNumber);
}

void GarageFigures::show(std::int32_t number) {
  // Noted before the check below, so a number with no bus is turned down once and not again on
  // each update.
  shown_ = number;
  // A choice the garage has no bus for leaves the card as it was.
  if (number < 1 || number > models.size()) return;
  const BusModel& m = *models[number - 1];
  title->text = m.title;
  speed->setFill(speedBar(m));
  acceleration->setFill(accelerationBar(m));
  handling->setFill(handlingBar(m));
  char tonnes[32];
  std::snprintf(tonnes, sizeof tonnes, "%.1f t", double(m.mass) / 1000);
  weight->text = tonnes;
}

}  // namespace game
