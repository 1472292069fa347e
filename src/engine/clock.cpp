#include "engine/clock.h"

#include <cmath>

namespace engine {

std::int64_t Clock::ticks(double s) {
  if (!(s > 0)) return 0;
  return std::llround(s * kTicksPerSecond);
}

void Clock::advance(std::int64_t realTicks) {
  if (realTicks < 0) realTicks = 0;
  ++frameCount_;
  unscaledDeltaTicks_ = realTicks;
  unscaledTicks_ += realTicks;
  double scaled = double(realTicks) * double(timeScale_) + scaledRemainder_;
  auto whole = static_cast<std::int64_t>(std::floor(scaled));
  scaledRemainder_ = scaled - double(whole);
  deltaTicks_ = whole;
  gameTicks_ += whole;
  fixedBacklog_ += whole;
}

int Clock::takeFixedSteps() {
  int steps = 0;
  while (fixedBacklog_ >= kFixedStepTicks && steps < kMaxFixedStepsPerFrame) {
    fixedBacklog_ -= kFixedStepTicks;
    ++steps;
  }
  // A frame so long that physics cannot catch up drops the rest rather than
  // spiralling into ever longer frames.
  if (fixedBacklog_ >= kFixedStepTicks) fixedBacklog_ %= kFixedStepTicks;
  return steps;
}

}  // namespace engine
