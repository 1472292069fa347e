#include "world/level_timer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/runtime.h"
#include "level/game_manager.h"

namespace game {

namespace {
constexpr float kExpiredTimeScale = 0.1f;

std::string twoDigits(float v) {
  char buf[32];
  // Whatever a script or a damaged value puts here, the text stays a number.
  if (std::isnan(v)) v = 0;
  // The clamp keeps the cast within range, since converting a float too large for long is
  // undefined. NaN has to be dealt with before it, as clamp would let it through.
  long whole = static_cast<long>(std::clamp(v, -1e6f, 1e6f));
  std::snprintf(buf, sizeof buf, whole < 0 ? "-%02ld" : "%02ld", whole < 0 ? -whole : whole);
  return buf;
}
}  // namespace

std::string clockText(float minutes, float seconds) {
  return twoDigits(minutes) + ":" + twoDigits(seconds);
}

const engine::ClassInfo& TimerTest::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<TimerTest, engine::Behaviour>("TimerTest")
          .staticField("Instance", &TimerTest::Instance)
          .field("levelTime", &TimerTest::levelTime, engine::kRequired)
          .field("str", &TimerTest::str)
          .field("timer", &TimerTest::timer)
          .field("timerMinuts", &TimerTest::timerMinuts)
          .field("timerSeconds", &TimerTest::timerSeconds)
          .method("LevelsTimer", &TimerTest::LevelsTimer)
          .build();
  return info;
}

void TimerTest::LevelsTimer() {
  levelTime->text = "300";
}

void TimerTest::start() {
  LevelsTimer();
  str = levelTime->text;
  int seconds = 0;
  std::from_chars(str.data(), str.data() + str.size(), seconds);
  timer = static_cast<float>(seconds);
  Instance = engine::refTo(*this);
}

void TimerTest::update() {
  GameManager* level = GameManager::Instance.tryGet();
  // The clock holds while the game is paused and once the attempt is
  // decided: a pause costs no time, and a completed level is never failed.
  const bool held = level && level->clockHeld();
  if (!held) timer -= engine::gameClock().deltaTime();
  // The display stops at 00:00 rather than counting on below it.
  const float shown = std::max(timer, 0.0f);
  timerMinuts = std::floor(shown / 60);
  timerSeconds = std::floor(std::fmod(shown, 60.0f));
  levelTime->text = clockText(timerMinuts, timerSeconds);
  // Out of time: the level fails once, and the failure screen comes at its
  // usual pace.
  if (timer <= 0 && !held && level) {
    engine::gameClock().setTimeScale(kExpiredTimeScale);
    level->levelFailPanel->setActive(true);
    level->LevelFailed();
  }
}

}  // namespace game
