/*
 * Fills a level's badge from its stored record each time refresh runs, which onEnable does on
 * every showing. Stars, time and title are written independently, so a badge may lack either text.
 */
#include "frontend/record_badge.h"

#include "engine/runtime.h"
#include "level/star_rating.h"
#include "state/level_records.h"
#include "state/level_titles.h"

namespace game {

const engine::ClassInfo& RecordBadge::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<RecordBadge, engine::Behaviour>("RecordBadge")
          .field("level", &RecordBadge::level)
          .field("stars", &RecordBadge::stars)
          .field("time", &RecordBadge::time)
          .field("title", &RecordBadge::title)
          .field("lit", &RecordBadge::lit)
          .field("unlit", &RecordBadge::unlit)
          .method("refresh", &RecordBadge::refresh)
          .build();
  return info;
}

void RecordBadge::refresh() {
  const state::LevelRecord record = state::levelRecordOf(engine::store(), level);
  // A record of 2 lights indexes 0 and 1 and dims index 2; a record of 0 dims them all.
  for (long i = 0; i < stars.size(); ++i) stars[i]->color = i < record.stars ? lit : unlit;
  // A level without a best time gets an empty text, which also clears an older one.
  if (engine::Text* t = time.tryGet())
    t->text = record.bestSeconds ? minutesText(*record.bestSeconds) : "";
  if (engine::Text* t = title.tryGet())
    t->text = std::to_string(level) + "  " + state::levelTitleOf(level).name;
}

}  // namespace game
