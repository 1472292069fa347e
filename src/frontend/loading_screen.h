#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/components/image.h"
#include "engine/components/text.h"
#include "engine/list.h"
#include "engine/reflection.h"

namespace game {

// The loading screen's signs of life: its bar fills over the screen's wait,
// in step with the game time the wait counts, and each time the screen shows
// it tells the next of its driving tips.
class LoadingScreen : public engine::Behaviour {
  ENGINE_COMPONENT(LoadingScreen)
 public:
  engine::Ref<engine::Image> bar;
  engine::Ref<engine::Text> tip;
  engine::List<std::string> tips;
  float seconds = 5;  // the wait the screen stands for

  void onEnable() override;
  void update() override;

  // Class-wide, so that one run goes through the tips from load to load,
  // whichever scene's loading screen shows them.
  static inline int tipsShown = 0;

 private:
  double shownAt_ = 0;
};

}  // namespace game
