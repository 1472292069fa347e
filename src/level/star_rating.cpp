#include "level/star_rating.h"

#include <cmath>
#include <cstdio>

namespace game {

namespace {

// Seconds left on the 300 s clock, tuned so that an even, clean drive of
// the first bus at the route's pace (the autopilot's, which leaves the
// times in the comments) earns all three with a good 40 s to spare.
constexpr StarTimes kTimes[] = {
    {100, 160},  // 1: 3:30 left
    {100, 160},  // 2: 3:25
    {80, 130},   // 3: 2:52
    {100, 160},  // 4: 3:21
    {90, 150},   // 5: 3:18
    {90, 150},   // 6: 3:13
    {90, 150},   // 7: 3:16
    {90, 150},   // 8: 3:11
    {70, 120},   // 9: 2:43
    {80, 130},   // 10: 2:49
};

std::string leftFor(float seconds, const char* star) {
  return "Finish with " + minutesText(seconds) + " left for the " + star + " star";
}

}  // namespace

StarTimes starTimesOf(int level) {
  constexpr int count = int(sizeof kTimes / sizeof kTimes[0]);
  return kTimes[level >= 1 && level <= count ? level - 1 : 0];
}

StarRating rateRun(const StarTimes& times, const RunSummary& run) {
  // A clock no player could leave (NaN from a damaged value) has no time left.
  const float left = std::isnan(run.timeLeft) ? 0 : run.timeLeft;
  if (left < times.second) return {1, leftFor(times.second, "second")};
  if (run.touchedCar) return {2, "Touched a car: no third star"};
  if (run.touchedScenery) return {2, "Hit the scenery: no third star"};
  if (run.hardBraked) return {2, "Braked hard at a stop: no third star"};
  if (left < times.third) return {2, leftFor(times.third, "third")};
  return {kMostStars, "A clean run: all three stars!"};
}

std::string minutesText(float seconds) {
  if (!(seconds > 0)) seconds = 0;
  const long whole = std::lround(std::fmin(seconds, 5999.0f));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld:%02ld", whole / 60, whole % 60);
  return buf;
}

}  // namespace game
