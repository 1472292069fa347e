/*
 * Looks up a level's name and goal in a fixed table and joins them into one line of text.
 */
#include "state/level_titles.h"

namespace state {

namespace {
// What each level holds, in the order the road takes it (docs/levels.md).
constexpr LevelTitle kTitles[] = {
    {"Ferry Landing", "off the ship, through the port gate, into town"},
    {"The Ford", "from the terminal through town and over the ford"},
    {"Police Check", "pick up in town, pass the check-post, drop off"},
    {"Forest Rain", "pick up, then the gate and the forest in the rain"},
    {"Night Pass", "pick up at night, over the pass to the mountains"},
    {"Two Groups", "two stops and a gate in the rain, then drop off"},
    {"Fill the Tank", "pick up, fill up at the pump, over the stream"},
    {"Storm Falls", "the pump, then the waterfall road, by night in the rain"},
    {"Landslide", "pick up, the check-post, past the landslide"},
    {"Harbour Home", "by night past the waterfall to the harbour"},
};
}  // namespace

// Level 10 takes index 9, while 0 or 11 takes index 0. The reference is to the constant table, so
// it stays valid.
const LevelTitle& levelTitleOf(int level) {
  constexpr int count = int(sizeof kTitles / sizeof kTitles[0]);
  return kTitles[level >= 1 && level <= count ? level - 1 : 0];
}

std::string levelLineOf(int level) {
  const LevelTitle& t = levelTitleOf(level);
  // The number falls back just as the title does, so 11 reads "Level 1  Ferry Landing: ...". The
  // 10 here must match the table's row count.
  const int shown = level >= 1 && level <= 10 ? level : 1;
  return "Level " + std::to_string(shown) + "  " + t.name + ": " + t.goal;
}

}  // namespace state
