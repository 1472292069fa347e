#pragma once

#include <string>

namespace state {

// A level as the level list and the ending name it: a short name, and what
// the player does there.
struct LevelTitle {
  const char* name;
  const char* goal;
};

// Levels 1 to 10; any other number reads as level 1's.
const LevelTitle& levelTitleOf(int level);

// The one line the level list shows for a level: "3 Police Check: pick up ...".
std::string levelLineOf(int level);

}  // namespace state
