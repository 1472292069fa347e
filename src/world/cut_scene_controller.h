#pragma once

#include "engine/behaviour.h"
#include "engine/components/animator.h"
#include "engine/object.h"

namespace game {

// The level-1 opening: the ship docks, then the bus is handed to the player.
class CutSceneController : public engine::Behaviour {
  ENGINE_COMPONENT(CutSceneController)
 public:
  static inline engine::Ref<CutSceneController> Instance{"CutSceneController.Instance"};

  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> ship;
  engine::Ref<engine::GameObject> L1;
  engine::Ref<engine::GameObject> CutSceneCamera;
  engine::Ref<engine::GameObject> ShipRamp;

  void start() override { Instance = engine::refTo(*this); }
  // The end of the ship's arrival: the scene's animation event calls it.
  void ShipControls();

 private:
  engine::Routine Shipmovement();
};

}  // namespace game
