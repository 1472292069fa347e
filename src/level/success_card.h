#pragma once

#include "engine/behaviour.h"
#include "engine/components/image.h"
#include "engine/components/text.h"
#include "engine/list.h"
#include "engine/math.h"
#include "engine/object.h"
#include "level/star_rating.h"
#include "state/level_records.h"

namespace game {

// The success screen's own parts: the stars the run earned lit and the others
// dim, a line on the first star missed, the run's time against the record,
// and its buttons side by side, as many as it shows.
class SuccessCard : public engine::Behaviour {
  ENGINE_COMPONENT(SuccessCard)
 public:
  // The first, second and third star.
  engine::List<engine::Ref<engine::Image>> stars;
  engine::Ref<engine::Text> why;
  engine::Ref<engine::Text> record;
  // Left to right; the hidden ones take no room.
  engine::List<engine::Ref<engine::GameObject>> buttons;
  float gap = 24;
  engine::Color lit{1, 0.8f, 0.2f, 1};
  engine::Color unlit{0.8f, 0.78f, 0.72f, 1};
  engine::Color newRecord{0.16f, 0.55f, 0.26f, 1};
  engine::Color plain{0.27f, 0.3f, 0.38f, 1};

  // What the card says of a finished run, which took secondsTaken.
  void show(const StarRating& rating, const state::RecordNews& news,
            const state::LevelRecord& before, float secondsTaken);
  // As the card shows, its buttons are set out for those it has.
  void onEnable() override { layOutButtons(); }
  void layOutButtons();
};

}  // namespace game
