#pragma once

#include "engine/behaviour.h"
#include "engine/list.h"
#include "engine/reflection.h"
#include "engine/ui/canvas.h"

namespace game {

// Brings the player's own keys and HUD size into the level as it starts.
class ControlSettings : public engine::Behaviour {
  ENGINE_COMPONENT(ControlSettings)
 public:
  // The canvases of the HUD, which grow or shrink together.
  engine::List<engine::Ref<engine::Canvas>> hud;

  void start() override;
};

}  // namespace game
