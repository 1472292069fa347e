/*
 * Moves the controls note from waiting to shown to closed, one step at most per frame. start
 * either switches the guide off because the note was seen before, or fills in the level's goal and
 * leaves the note waiting. update then asks popUpShown, and once nothing is in the way open writes
 * the controls text and takes the press count that later presses are compared with. A pop-up sends
 * an unclosed note back to waiting; a press stores that it was seen and ends the guide.
 */
#include "level/first_run_guide.h"

#include "engine/components/image.h"
#include "engine/input/key_prompt.h"
#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "state/cross_scene_state.h"
#include "state/keys.h"
#include "state/stored_settings.h"

namespace game {

const engine::ClassInfo& FirstRunGuide::staticClass() {
  using G = FirstRunGuide;
  static const engine::ClassInfo info = engine::ClassBuilder<G, engine::Behaviour>("FirstRunGuide")
                                            .field("note", &G::note, engine::kRequired)
                                            .field("popUps", &G::popUps, engine::kRequired)
                                            .field("waitsFor", &G::waitsFor)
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

bool FirstRunGuide::popUpShown() const {
  const engine::GameObject& canvas = *popUps;
  for (int i = 0; i < canvas.childCount(); ++i) {
    const engine::GameObject& c = canvas.child(i);
    // A child with a RectTransform of its own is passed over, so only a shown child without one
    // can count as a pop-up.
    if (!c.activeSelf() || c.getComponent<engine::RectTransform>().tryGet()) continue;
    const engine::Image* face = c.getComponent<engine::Image>().tryGet();
    if (face && face->takesPresses) return true;
  }
  // These are tested in the hierarchy, so a notice whose parent is hidden does not count; an empty
  // slot is skipped.
  for (long i = 0; i < waitsFor.size(); ++i)
    if (const engine::GameObject* notice = waitsFor[i].tryGet();
        notice && notice->activeInHierarchy())
      return true;
  return false;
}

void FirstRunGuide::start() {
  if (state::controlsShownOf(engine::store())) {
    object().setActive(false);
    return;
  }
  int level = state::CrossSceneState::levelNo;
  // Level 3 takes goals[2]. Level 0, a level past the list's end or an empty slot leaves the
  // scene's text.
  if (level >= 1 && level <= goals.size())
    if (engine::Text* own = goals[level - 1].tryGet()) goal->text = own->text;
  note->setActive(false);
}

// The controls are those of the device used last when the note shows: the
// one that closed the pop-up before it, if any.
void FirstRunGuide::open() {
  showControls();
  note->setActive(true);
  pressesAtOpen_ = engine::world().buttonPresses();
}

void FirstRunGuide::showControls() {
  const engine::Input& in = engine::input();
  device_ = in.lastDevice();
  bindings_ = in.keyMap().version();
  controls->text = engine::keyPrompt(controlsFor(device_), in);
}

void FirstRunGuide::update() {
  // Read once, before anything changes it: in the frame that opens the note this is false, so that
  // frame cannot close it again.
  const bool shown = note->activeSelf();
  const engine::Input& in = engine::input();
  if (shown && (in.lastDevice() != device_ || in.keyMap().version() != bindings_)) showControls();
  // Tested before the pop-ups, so a press in the very frame a pop-up appears still closes the note
  // for good.
  if (shown &&
      (engine::input().anyPressed() || engine::world().buttonPresses() != pressesAtOpen_)) {
    engine::store().setInt(state::keys::controlsShown, 1);
    object().setActive(false);
    return;
  }
  if (popUpShown()) {
    note->setActive(false);
  } else if (!shown) {
    // The press that closed the pop-up opens the note; only a later one closes it.
    open();
  }
}

}  // namespace game
