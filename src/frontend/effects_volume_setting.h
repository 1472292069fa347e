#pragma once

#include "engine/behaviour.h"
#include "engine/reflection.h"

namespace game {

// The settings panel's effects slider (on its object): shows the player's
// effects volume and keeps each change, at once, for this run and the next.
class EffectsVolumeSetting : public engine::Behaviour {
  ENGINE_COMPONENT(EffectsVolumeSetting)
 public:
  void start() override;
  void Changed(float volume);
};

}  // namespace game
