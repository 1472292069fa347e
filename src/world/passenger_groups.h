#pragma once

#include "engine/behaviour.h"
#include "engine/list.h"
#include "engine/object.h"

namespace game {

using PassengerGroup = engine::List<engine::Ref<engine::GameObject>>;

// Sets a group of waiting passengers walking: each figure's animation, then
// its walk, in list order.
void releaseGroup(const PassengerGroup& group);

// The boarding groups of the level's stops.
class PassenegrMovement : public engine::Behaviour {
  ENGINE_COMPONENT(PassenegrMovement)
 public:
  static inline engine::Ref<PassenegrMovement> Instance{"PassenegrMovement.Instance"};

  PassengerGroup PassengerActive;
  PassengerGroup PassengerActiveL5;

  void start() override { Instance = engine::refTo(*this); }
  // Releases the boarding group of the current level and stop.
  void Activation();
};

// The drop-off groups at the level's finish.
class PassengerDropControl : public engine::Behaviour {
  ENGINE_COMPONENT(PassengerDropControl)
 public:
  static inline engine::Ref<PassengerDropControl> Instance{"PassengerDropControl.Instance"};

  PassengerGroup PassengerDrop;
  PassengerGroup PassengerDropL5;

  void start() override { Instance = engine::refTo(*this); }
  // Releases the drop-off groups of the current level.
  void DropPassengerActivation();
};

}  // namespace game
