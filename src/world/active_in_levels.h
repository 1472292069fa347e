#pragma once

#include "engine/behaviour.h"
#include "engine/list.h"

namespace game {

// Keeps its object in the level scene only for the levels listed: one scene
// serves all ten levels, and some views (an opening camera) belong to one.
class ActiveInLevels : public engine::Behaviour {
  ENGINE_COMPONENT(ActiveInLevels)
 public:
  engine::List<int> levels;

  // Before any start-up, so the level's set-up sees the scene as it should be.
  void awake() override;
};

}  // namespace game
