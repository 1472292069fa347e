#pragma once

#include "engine/behaviour.h"

namespace game {

// The loader scene's one job: open the menu once the splash has shown.
class LoadMenu : public engine::Behaviour {
  ENGINE_COMPONENT(LoadMenu)
 public:
  void start() override;
  void Load();
};

}  // namespace game
