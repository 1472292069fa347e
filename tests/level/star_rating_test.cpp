/*
 * Pins down how a run is graded: the time left is held against two thresholds, and faults then
 * cost a fast run its third star. Stars and the explaining sentence are checked together, so a
 * change to either the limits or the wording fails here. The other tests cover the thresholds each
 * level supplies and the clock text, in which 90 seconds reads as 1:30.
 */
#include "level/star_rating.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game::RunSummary;
using game::StarTimes;

TEST(StarRating, EachMissedStarSaysWhy) {
  // Both limits are inclusive: exactly 90 seconds left still earns two stars, while 89.9 drops to
  // one.
  const StarTimes times{90, 150};
  struct Case {
    RunSummary run;
    int stars;
    const char* why;
  } cases[] = {
      {{200, false, false, false}, 3, "A clean run: all three stars!"},
      {{150, false, false, false}, 3, "A clean run: all three stars!"},  // just in time
      {{149.9f, false, false, false}, 2, "Finish with 2:30 left for the third star"},
      {{90, false, false, false}, 2, "Finish with 2:30 left for the third star"},
      {{89.9f, false, false, false}, 1, "Finish with 1:30 left for the second star"},
      {{0, false, false, false}, 1, "Finish with 1:30 left for the second star"},
      {{-3, false, false, false}, 1, "Finish with 1:30 left for the second star"},
      {{std::nanf(""), false, false, false}, 1, "Finish with 1:30 left for the second star"},
      // Fast but not clean: the second star, and the first fault named.
      {{200, true, true, true}, 2, "Touched a car: no third star"},
      {{200, false, true, true}, 2, "Hit the scenery: no third star"},
      {{200, false, false, true}, 2, "Braked hard at a stop: no third star"},
      // Slow and not clean: the time is what to mend first.
      {{30, true, false, false}, 1, "Finish with 1:30 left for the second star"},
  };
  for (const Case& c : cases) {
    game::StarRating r = game::rateRun(times, c.run);
    EXPECT_EQ(r.stars, c.stars) << c.run.timeLeft << " " << c.why;
    EXPECT_EQ(r.why, c.why) << c.run.timeLeft;
  }
}

TEST(StarRating, EveryLevelAsksMoreForTheThirdStarThanTheSecond) {
  for (int level = 1; level <= 10; ++level) {
    StarTimes t = game::starTimesOf(level);
    EXPECT_GT(t.second, 0) << level;
    EXPECT_GT(t.third, t.second) << level;
    EXPECT_LT(t.third, 300) << level;
  }
  // A level number the table does not hold asks what level 1 does.
  EXPECT_EQ(game::starTimesOf(0).third, game::starTimesOf(1).third);
  EXPECT_EQ(game::starTimesOf(11).second, game::starTimesOf(1).second);
}

TEST(StarRating, TimesReadAsMinutesAndSeconds) {
  // 59.6 has to round to 60 whole seconds before the minutes are split off, or it would read 0:60.
  // Negative and NaN times read as zero, and huge ones stop at 99:59.
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {
      {90, "1:30"}, {5, "0:05"},   {59.6f, "1:00"}, {0, "0:00"},
      {-4, "0:00"}, {300, "5:00"}, {1e9f, "99:59"}, {std::nanf(""), "0:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(game::minutesText(c.seconds), c.text) << c.seconds;
}

}  // namespace
