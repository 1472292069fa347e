#pragma once

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/reflection.h"

namespace game {

// Brings the player's settings into the level as it starts: how strongly
// the player's steering turns the wheels, and the view the level starts in.
class LevelSettings : public engine::Behaviour {
  ENGINE_COMPONENT(LevelSettings)
 public:
  // The view the level's camera button 2 switches to.
  engine::Ref<engine::GameObject> secondView;

  void start() override;
};

}  // namespace game
