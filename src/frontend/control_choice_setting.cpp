/*
 * Colours the two control buttons by the stored choice, or by the controls in force when neither 0
 * nor 1 is stored. Enabling draws them, and after that each update compares the world's count of
 * button presses with the one last seen and redraws only when it has moved.
 */
#include "frontend/control_choice_setting.h"

#include "engine/runtime.h"
#include "engine/world.h"
#include "packages/vehicle/controls.h"
#include "state/keys.h"

namespace game {

const engine::ClassInfo& ControlChoiceSetting::staticClass() {
  using S = ControlChoiceSetting;
  static const engine::ClassInfo info =
      engine::ClassBuilder<S, engine::Behaviour>("ControlChoiceSetting")
          .field("arrows", &S::arrows, engine::kRequired)
          .field("wheel", &S::wheel, engine::kRequired)
          .field("chosenColor", &S::chosenColor)
          .field("otherColor", &S::otherColor)
          .build();
  return info;
}

void ControlChoiceSetting::onEnable() {
  show();
}

void ControlChoiceSetting::update() {
  if (engine::world().buttonPresses() != pressesSeen_) show();
}

// As the level reads it: 1 the wheel, 0 the arrows, and any other stored
// value leaves the controls the game already has.
void ControlChoiceSetting::show() {
  pressesSeen_ = engine::world().buttonPresses();
  const std::int32_t stored = engine::store().getInt(state::keys::control);
  // With 2 stored and the steering wheel in force, the wheel lights up; a stored 0 lights the
  // arrows whatever is in force.
  const bool useWheel = stored == 1 || (stored != 0 && vehicle::Controls::controllerType ==
                                                           vehicle::Controls::kSteeringWheel);
  wheel->color = useWheel ? chosenColor : otherColor;
  arrows->color = useWheel ? otherColor : chosenColor;
}

}  // namespace game
