#pragma once

#include <cstdint>

#include "engine/behaviour.h"
#include "engine/list.h"
#include "engine/object.h"

namespace game {

// The locks of the level buttons: opens the levels the stored progress has
// reached, once, when the level selection panel first shows.
class LevelLockImages : public engine::Behaviour {
  ENGINE_COMPONENT(LevelLockImages)
 public:
  // Entry i of both belongs to level i + 2: level 1 is never locked.
  engine::List<engine::Ref<engine::GameObject>> LockImage;
  engine::List<engine::Ref<engine::GameObject>> LevelBtns;

  void start() override;
  // Opens the buttons of levels 2 up to a (the stored "levels"), as far as
  // the lists go; it never locks one.
  void unlock(std::int32_t a);
};

}  // namespace game
