/*
 * Fills in the success screen from a finished run's rating and records, and sets its shown buttons
 * in a centred row. show() writes the stars and texts without touching the buttons, and
 * layOutButtons() runs as the card is enabled, so a button switched on or off later needs the
 * layout run again.
 */
#include "level/success_card.h"

#include "engine/ui/rect_transform.h"

namespace game {

const engine::ClassInfo& SuccessCard::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<SuccessCard, engine::Behaviour>("SuccessCard")
          .field("stars", &SuccessCard::stars)
          .field("why", &SuccessCard::why, engine::kRequired)
          .field("record", &SuccessCard::record, engine::kRequired)
          .field("buttons", &SuccessCard::buttons)
          .field("gap", &SuccessCard::gap)
          .field("lit", &SuccessCard::lit)
          .field("unlit", &SuccessCard::unlit)
          .field("newRecord", &SuccessCard::newRecord)
          .field("plain", &SuccessCard::plain)
          .method("layOutButtons", &SuccessCard::layOutButtons)
          .build();
  return info;
}

void SuccessCard::show(const StarRating& rating, const state::RecordNews& news,
                       const state::LevelRecord& before, float secondsTaken) {
  for (long i = 0; i < stars.size(); ++i) stars[i]->color = i < rating.stars ? lit : unlit;
  why->text = rating.why;
  const std::string time = minutesText(secondsTaken);
  if (news.beaten) {
    // A run both faster and richer in stars is told as a time record, since faster is asked first.
    record->text = news.faster ? "New record! " + time
                               : "New record: " + std::to_string(rating.stars) + " stars!";
  } else if (news.firstFinish || !before.bestSeconds) {
    record->text = "Time " + time;
  } else {
    // The branch above took the case of no best time, so bestSeconds holds a value here.
    record->text = "Time " + time + "  (best " + minutesText(*before.bestSeconds) + ")";
  }
  record->color = news.beaten ? newRecord : plain;
}

void SuccessCard::layOutButtons() {
  float width = 0;
  int shown = 0;
  for (const engine::Ref<engine::GameObject>& b : buttons) {
    if (!b->activeSelf()) continue;
    width += b->component<engine::RectTransform>().size.x;
    ++shown;
  }
  if (shown == 0) return;
  width += gap * float(shown - 1);
  // Two 200-wide buttons and a gap of 24 make 424: left starts at -212, the centres fall at -112
  // and 112.
  float left = -width / 2;
  for (const engine::Ref<engine::GameObject>& b : buttons) {
    if (!b->activeSelf()) continue;
    engine::RectTransform& rect = b->component<engine::RectTransform>();
    rect.offset.x = left + rect.size.x / 2;
    left += rect.size.x + gap;
  }
}

}  // namespace game
