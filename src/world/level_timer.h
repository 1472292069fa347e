#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/components/text.h"

namespace game {

// The level's 300 s countdown, shown as minutes and seconds; when it runs out
// the level fails. It holds while the game is paused and once the level is
// decided.
class TimerTest : public engine::Behaviour {
  ENGINE_COMPONENT(TimerTest)
 public:
  static inline engine::Ref<TimerTest> Instance{"TimerTest.Instance"};

  engine::Ref<engine::Text> levelTime;
  std::string str;
  float timer = 0;
  float timerMinuts = 0;
  float timerSeconds = 0;

  void awake() override { Instance = engine::refTo(*this); }
  void start() override;
  void update() override;
  void LevelsTimer();
};

// Minutes and seconds as the timer shows them: at least two digits each, with
// the sign in front of a negative one ("04:59", "-01:-01").
std::string clockText(float minutes, float seconds);

}  // namespace game
