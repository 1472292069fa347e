#pragma once

#include <string>

namespace game {

// How a finished run went, as the stars judge it.
struct RunSummary {
  float timeLeft = 0;  // seconds left on the level clock at the finish
  bool touchedCar = false;
  bool touchedScenery = false;
  bool hardBraked = false;  // a hard stop inside a stop's bay
};

// The time left on the clock that a level asks for its second and third
// stars; the third also asks for a clean run.
struct StarTimes {
  float second = 0;
  float third = 0;
};

// The stars a run earned, and one line on the first star it missed (or
// praise for a run that earned all three).
struct StarRating {
  int stars = 1;
  std::string why;
};

inline constexpr int kMostStars = 3;

// The times each level asks for, tuned by driving it (docs/levels.md lists
// them); a level number outside 1..10 asks for the first level's.
StarTimes starTimesOf(int level);

StarRating rateRun(const StarTimes& times, const RunSummary& run);

// Seconds as a player reads a time: "1:30", "0:05"; never negative.
std::string minutesText(float seconds);

}  // namespace game
