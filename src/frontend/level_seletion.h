#pragma once

#include "engine/behaviour.h"
#include "engine/list.h"
#include "engine/object.h"

namespace game {

// Shows the one object of the chosen level among its per-level set (a parking
// group, say) and hides the other nine.
class LevelSeletion : public engine::Behaviour {
  ENGINE_COMPONENT(LevelSeletion)
 public:
  static inline engine::Ref<LevelSeletion> Instance{"LevelSeletion.Instance"};

  // Entry i belongs to level i + 1.
  engine::List<engine::Ref<engine::GameObject>> Parkinglevel;

  void start() override;
  void selectLevel();
};

}  // namespace game
