#include "engine/clock.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Clock, ScaledTimeDoesNotDriftOverManyFrames) {
  // 1/120 s frames summed as floats drift by whole frames; ticks must not.
  Clock clock;
  clock.setTimeScale(0.3f);
  for (int i = 0; i < 120 * 60; ++i) clock.advance(Clock::kTicksPerSecond / 120 + (i % 3 == 0));
  EXPECT_NEAR(clock.gameTime(), 0.3 * clock.unscaledTime(), 1e-6);
}

TEST(Clock, FixedStepsFollowGameTime) {
  Clock clock;
  int steps = 0;
  for (int i = 0; i < 60; ++i) {
    clock.advance(Clock::kTicksPerSecond / 60);
    steps += clock.takeFixedSteps();
  }
  EXPECT_EQ(steps, 49);  // 60 frames of 16666 us hold 49 whole 0.02 s steps
  clock.setTimeScale(0);
  for (int i = 0; i < 60; ++i) {
    clock.advance(Clock::kTicksPerSecond / 60);
    EXPECT_EQ(clock.takeFixedSteps(), 0);
  }
}

TEST(Clock, NegativeScaleReadsAsStopped) {
  Clock clock;
  clock.setTimeScale(-2);
  EXPECT_EQ(clock.timeScale(), 0);
}

}  // namespace
}  // namespace engine
