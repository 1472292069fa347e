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
  // Each button's record, entry i for level i + 1: shown on the levels that
  // are open, where the lock is not.
  engine::List<engine::Ref<engine::GameObject>> Records;

  void start() override;
  // Opens the buttons of levels 2 up to a (the stored "levels"), as far as
  // the lists go, and shows the records of level 1 up to a; it never locks one.
  void unlock(std::int32_t a);
};

}  // namespace game
