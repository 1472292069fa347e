#pragma once

#include <cstdint>
#include <string>

#include "engine/behaviour.h"
#include "engine/components/text.h"
#include "engine/input/input.h"
#include "engine/list.h"
#include "engine/reflection.h"

namespace game {

// The note on its object that the first level start shows: the controls of
// the device the player is using and the level's goal. It holds nothing up
// and takes no presses (what is under it gets them); the first key, click,
// tap or button press closes it, for good.
class FirstRunGuide : public engine::Behaviour {
  ENGINE_COMPONENT(FirstRunGuide)
 public:
  engine::Ref<engine::Text> controls;
  engine::Ref<engine::Text> goal;
  // Each level's own goal, by level number from 1: the text of the pop-up
  // the level opens with. A level with none keeps the goal's scene text.
  engine::List<engine::Ref<engine::Text>> goals;
  // The controls, told for each device.
  std::string keyboard;
  std::string mouse;
  std::string touch;
  std::string gamepad;

  void start() override;
  void update() override;

 private:
  const std::string& controlsFor(engine::InputDevice device) const;
  // The world's button presses when the note opened: a script's click
  // reaches a button without any input, and closes the note all the same.
  std::uint64_t pressesAtOpen_ = 0;
};

}  // namespace game
