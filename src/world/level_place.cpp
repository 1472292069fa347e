/*
 * Moves the target to this object's own pose at awake; the level number is not consulted here.
 */
#include "world/level_place.h"

namespace game {

const engine::ClassInfo& LevelPlace::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<LevelPlace, engine::Behaviour>("LevelPlace")
          .field("target", &LevelPlace::target)
          .build();
  return info;
}

void LevelPlace::awake() {
  target->placeAt(object());
}

}  // namespace game
