#pragma once

#include <cstdint>
#include <string>

#include "engine/behaviour.h"
#include "engine/components/text.h"
#include "engine/input/input.h"
#include "engine/list.h"
#include "engine/reflection.h"

namespace game {

// The note that the first level start shows: the controls of the device the
// player is using and the level's goal. It never covers a pop-up: while one
// (or another notice of the screen's middle) is up the note waits, and it
// shows once none is. It holds nothing up and
// takes no presses (what is under it gets them); the first key, click, tap
// or button press while it shows closes it, for good.
class FirstRunGuide : public engine::Behaviour {
  ENGINE_COMPONENT(FirstRunGuide)
 public:
  // What shows: the note itself, hidden while it waits.
  engine::Ref<engine::GameObject> note;
  // The canvas of the level's pop-ups: a shown child of it that covers the
  // whole screen and takes presses is a pop-up the note waits for.
  engine::Ref<engine::GameObject> popUps;
  // Notices of the screen's middle that the note waits for too, as for a pop-up.
  engine::List<engine::Ref<engine::GameObject>> waitsFor;
  engine::Ref<engine::Text> controls;
  engine::Ref<engine::Text> goal;
  // Each level's own goal, by level number from 1: the text of the pop-up
  // the level opens with. A level with none keeps the goal's scene text.
  engine::List<engine::Ref<engine::Text>> goals;
  // The controls, told for each device; {Key} names the key the player
  // presses for it now (see engine::keyPrompt).
  std::string keyboard;
  std::string mouse;
  std::string touch;
  std::string gamepad;

  void start() override;
  void update() override;

 private:
  const std::string& controlsFor(engine::InputDevice device) const;
  bool popUpShown() const;
  void open();
  void showControls();
  // The world's button presses when the note opened: a script's click
  // reaches a button without any input, and closes the note all the same.
  std::uint64_t pressesAtOpen_ = 0;
  // What the controls were told for: a pad's stick moved while the note
  // shows tells them for the pad, without closing it.
  engine::InputDevice device_ = engine::InputDevice::None;
  unsigned bindings_ = 0;
};

}  // namespace game
