#pragma once

#include <cstdint>

#include "engine/behaviour.h"
#include "engine/components/image.h"
#include "engine/components/text.h"
#include "engine/list.h"
#include "engine/math.h"

namespace game {

// A level's record where the player sees it (its button in the level list,
// its row in the ending): its best stars lit and the rest dim, its best time,
// and its name, read from the store as it shows.
class RecordBadge : public engine::Behaviour {
  ENGINE_COMPONENT(RecordBadge)
 public:
  std::int32_t level = 1;
  // The first, second and third star.
  engine::List<engine::Ref<engine::Image>> stars;
  engine::Ref<engine::Text> time;   // the best time; empty before a finish
  engine::Ref<engine::Text> title;  // the level's name, where the badge has one
  engine::Color lit{1, 0.8f, 0.2f, 1};
  engine::Color unlit{1, 1, 1, 0.25f};

  void onEnable() override { refresh(); }
  void refresh();
};

}  // namespace game
