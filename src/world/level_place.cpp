/*
 * Copies this object's pose to a shared target, in awake or in start as atStart selects.
 */
#include "world/level_place.h"

namespace game {

const engine::ClassInfo& LevelPlace::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<LevelPlace, engine::Behaviour>("LevelPlace")
          .field("target", &LevelPlace::target)
          .field("local", &LevelPlace::local)
          .field("atStart", &LevelPlace::atStart)
          .build();
  return info;
}

void LevelPlace::awake() {
  if (!atStart) place();
}

void LevelPlace::start() {
  if (atStart) place();
}

void LevelPlace::place() {
  // Local values are copied unconverted, so each pose is read relative to that object's own
  // parent.
  if (local) {
    target->setLocalPosition(object().localPosition());
    target->setLocalRotation(object().localRotation());
    return;
  }
  target->placeAt(object());
}

}  // namespace game
