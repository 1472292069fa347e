/*
 * Fills in a one-time note at the start of a level and closes it at the first sign of activity.
 * The stored controlsShown mark decides everything: start() hides the object at once if it is set,
 * and update() sets it when the note closes. The text is chosen once, at opening, so a later
 * change of device does not rewrite it.
 */
#include "level/first_run_guide.h"

#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/world.h"
#include "state/cross_scene_state.h"
#include "state/keys.h"
#include "state/stored_settings.h"

namespace game {

const engine::ClassInfo& FirstRunGuide::staticClass() {
  using G = FirstRunGuide;
  static const engine::ClassInfo info = engine::ClassBuilder<G, engine::Behaviour>("FirstRunGuide")
                                            .field("controls", &G::controls, engine::kRequired)
                                            .field("goal", &G::goal, engine::kRequired)
                                            .field("goals", &G::goals)
                                            .field("keyboard", &G::keyboard)
                                            .field("mouse", &G::mouse)
                                            .field("touch", &G::touch)
                                            .field("gamepad", &G::gamepad)
                                            .build();
  return info;
}

const std::string& FirstRunGuide::controlsFor(engine::InputDevice device) const {
  switch (device) {
    case engine::InputDevice::Mouse:
      return mouse;
    case engine::InputDevice::Touch:
      return touch;
    case engine::InputDevice::Gamepad:
      return gamepad;
    case engine::InputDevice::Keyboard:
    case engine::InputDevice::None:
      break;
  }
  return keyboard;  // the desktop build's own, before the player has touched anything
}

void FirstRunGuide::start() {
  if (state::controlsShownOf(engine::store())) {
    object().setActive(false);
    return;
  }
  controls->text = controlsFor(engine::input().lastDevice());
  int level = state::CrossSceneState::levelNo;
  // Levels count from 1 and the list from 0, so level 3 reads goals[2]. A number outside the list
  // or an unbound entry leaves the goal's own text.
  if (level >= 1 && level <= goals.size())
    if (engine::Text* own = goals[level - 1].tryGet()) goal->text = own->text;
  pressesAtOpen_ = engine::world().buttonPresses();
}

void FirstRunGuide::update() {
  // Compared with the count taken at opening, so presses made before the note opened do not close
  // it.
  if (!engine::input().anyPressed() && engine::world().buttonPresses() == pressesAtOpen_) return;
  engine::store().setInt(state::keys::controlsShown, 1);
  object().setActive(false);
}

}  // namespace game
