#include "world/level_place.h"

namespace game {

const engine::ClassInfo& LevelPlace::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<LevelPlace, engine::Behaviour>("LevelPlace")
          .field("target", &LevelPlace::target)
          .field("local", &LevelPlace::local)
          .build();
  return info;
}

void LevelPlace::awake() {
  if (local) {
    target->setLocalPosition(object().localPosition());
    target->setLocalRotation(object().localRotation());
    return;
  }
  target->placeAt(object());
}

}  // namespace game
