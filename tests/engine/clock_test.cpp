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

TEST(Clock, TheHostPacesAtTheTargetHeldToThePlayersCap) {
  struct Case {
    int target, cap, paced;
  } cases[] = {
      {0, 60, 60},                // the game's "as the platform sees fit"
      {-1, 30, 30},               // nothing asked yet
      {20, 30, 20},               // slower than the cap
      {120, 60, 60},              // faster than the cap
      {45, 30, 30},  {0, 0, 60},  // no cap at all reads as 60
  };
  for (const Case& c : cases) {
    engine::Clock clock;
    clock.setTargetFrameRate(c.target);
    clock.setFrameRateCap(c.cap);
    EXPECT_EQ(clock.pacedFrameRate(), c.paced) << c.target << " under " << c.cap;
  }
}
