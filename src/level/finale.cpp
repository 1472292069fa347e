/*
 * Runs the ending screen: enabling it turns on its view, hides the HUD, parks the bus at the
 * finish and writes the totals. Disabling it releases the bus and restores the HUD from the list
 * kept in hidden_.
 */
#include "level/finale.h"

#include <optional>

#include "engine/runtime.h"
#include "level/game_manager.h"
#include "level/star_rating.h"
#include "state/level_records.h"
#include "world/finish_line.h"

namespace game {

const engine::ClassInfo& Finale::staticClass() {
  static const engine::ClassInfo info = engine::ClassBuilder<Finale, engine::Behaviour>("Finale")
                                            .field("view", &Finale::view, engine::kRequired)
                                            .field("total", &Finale::total, engine::kRequired)
                                            .field("hud", &Finale::hud)
                                            .method("Menu", &Finale::Menu)
                                            .build();
  return info;
}

void Finale::onEnable() {
  view->setActive(true);
  // Only roots that are on now are remembered, so one that was already off stays off when the
  // screen closes.
  for (const auto& root : hud)
    if (engine::GameObject* o = root.tryGet(); o && o->activeSelf()) {
      o->setActive(false);
      hidden_.push_back(root);
    }
  // The bus the level switched off at its completion stands at the finish
  // again, in the view over it.
  const GameManager* level = GameManager::Instance.tryGet();
  const FinisLine* finish = FinisLine::Instance.tryGet();
  if (level && finish)
    if (engine::GameObject* bus = level->Bus1.tryGet())
      if (const engine::GameObject* place = finish->FinishBusPosition.tryGet())
        bus_.park(*bus, *place);
  writeTotal();
}

void Finale::onDisable() {
  bus_.release();
  for (const auto& root : hidden_)
    if (engine::GameObject* o = root.tryGet()) o->setActive(true);
  // Emptied so that the next showing starts its own list.
  hidden_.clear();
}

// Adds up the records of all levels. Two levels at 60 and 75 seconds give a route of 135, but a
// single level without a time drops the route from the text, since the sum would be short.
void Finale::writeTotal() {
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
  // The screen closes itself first, then the game manager takes over.
  object().setActive(false);
  GameManager::Instance->Menu();
}

}  // namespace game
