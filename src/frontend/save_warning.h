#pragma once

#include "engine/behaviour.h"
#include "engine/reflection.h"

namespace game {

// Tells the player, with its first child, while the progress file refuses the
// game's saves (a full disk, a failing file); gone once saving works again.
class SaveWarning : public engine::Behaviour {
  ENGINE_COMPONENT(SaveWarning)
 public:
  void update() override;
};

}  // namespace game
