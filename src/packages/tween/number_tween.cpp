/*
 * Animates a number in a text as a routine: each frame it adds the game clock's ticks,
 * interpolates, and writes the rounded value with thousands separators.
 */
#include "packages/tween/number_tween.h"

#include <cmath>

#include "engine/behaviour.h"
#include "engine/guard.h"
#include "engine/runtime.h"

namespace tween {

std::string withThousands(std::int64_t value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  std::string out;
  int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    // A comma goes in where the digits left are a multiple of three: 1234567 gets one before the 2
    // and one before the 5. The i > 0 test keeps 123 from starting with one.
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[static_cast<std::size_t>(i)];
  }
  return value < 0 ? "-" + out : out;
}

namespace {

std::string shown(double v) {
  return withThousands(std::llround(v));
}

engine::Routine count(engine::Ref<engine::Text> text, double from, double to, double seconds,
                      std::function<void()> onComplete, std::string owner) {
  // Counted in clock ticks, so the count ends exactly when its time is up.
  const std::int64_t total = engine::Clock::ticks(seconds);
  std::int64_t elapsed = 0;
  text->text = shown(from);
  // With a total of zero or less the loop is skipped, so there is no division by it and the end
  // value shows at once.
  while (elapsed < total) {
    co_await engine::nextFrame();
    elapsed += engine::gameClock().deltaTicks();
    // The last frame usually overshoots the total; the cap keeps the number from passing its end
    // value.
    double t = std::min(1.0, double(elapsed) / double(total));
    text->text = shown(from + (to - from) * t);
  }
  text->text = shown(to);
  if (onComplete) engine::guarded(owner, "count completed", onComplete);
}

}  // namespace

void countText(engine::Behaviour& owner, engine::Ref<engine::Text> text, double from, double to,
               double seconds, std::function<void()> onComplete) {
  owner.startRoutine("count",
                     count(text, from, to, seconds, std::move(onComplete), owner.classInfo().name));
}

}  // namespace tween
