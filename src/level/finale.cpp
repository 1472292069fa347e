#include "level/finale.h"

#include <optional>

#include "engine/runtime.h"
#include "level/game_manager.h"
#include "level/star_rating.h"
#include "state/level_records.h"

namespace game {

const engine::ClassInfo& Finale::staticClass() {
  static const engine::ClassInfo info = engine::ClassBuilder<Finale, engine::Behaviour>("Finale")
                                            .field("view", &Finale::view, engine::kRequired)
                                            .field("total", &Finale::total, engine::kRequired)
                                            .method("Menu", &Finale::Menu)
                                            .build();
  return info;
}

void Finale::onEnable() {
  view->setActive(true);
  int stars = 0;
  float seconds = 0;
  bool allTimed = true;
  for (int level = 1; level <= state::kLevelCount; ++level) {
    const state::LevelRecord r = state::levelRecordOf(engine::store(), level);
    stars += r.stars;
    if (r.bestSeconds)
      seconds += *r.bestSeconds;
    else
      allTimed = false;
  }
  total->text =
      std::to_string(stars) + " of " + std::to_string(state::kLevelCount * kMostStars) + " stars";
  // The whole route at its best, once every level has a time.
  if (allTimed) total->text += ", the route in " + minutesText(seconds);
}

void Finale::Menu() {
  object().setActive(false);
  GameManager::Instance->Menu();
}

}  // namespace game
