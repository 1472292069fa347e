#include "frontend/level_goal_line.h"

#include <algorithm>

#include "engine/runtime.h"
#include "state/keys.h"
#include "state/level_records.h"
#include "state/level_titles.h"

namespace game {

const engine::ClassInfo& LevelGoalLine::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<LevelGoalLine, engine::Behaviour>("LevelGoalLine")
          .field("buttons", &LevelGoalLine::buttons)
          .field("line", &LevelGoalLine::line, engine::kRequired)
          .build();
  return info;
}

int LevelGoalLine::shownLevel() const {
  for (long i = 0; i < buttons.size(); ++i)
    if (buttons[i]->hovered) return int(i) + 1;
  // The furthest level reached, as the locks read it.
  return std::clamp(engine::store().getInt(state::keys::levels), 1, state::kLevelCount);
}

void LevelGoalLine::update() {
  // Written when the level changes, not each frame.
  const int level = shownLevel();
  if (level == told_ && !line->text.empty()) return;
  told_ = level;
  line->text = state::levelLineOf(level);
}

}  // namespace game
