#pragma once

#include "engine/behaviour.h"
#include "engine/components/button.h"
#include "engine/components/text.h"
#include "engine/list.h"

namespace game {

// The line under the level list: the name and the goal of the level under
// the pointer, or, with none there (a touch screen), of the level to play next.
class LevelGoalLine : public engine::Behaviour {
  ENGINE_COMPONENT(LevelGoalLine)
 public:
  // Entry i is level i + 1.
  engine::List<engine::Ref<engine::Button>> buttons;
  engine::Ref<engine::Text> line;

  void update() override;
  // The level the line tells of now.
  int shownLevel() const;

 private:
  int told_ = 0;  // the level the line was last written for
};

}  // namespace game
