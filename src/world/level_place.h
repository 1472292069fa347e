#pragma once

#include "engine/behaviour.h"
#include "engine/object.h"

namespace game {

// Puts one of the scene's shared objects (a stop's passengers, a guard, a
// view) where the level being played needs it. It sits on a marker under
// that level's own group of objects, which only that level switches on, so
// the level's layout says where its stop is and the shared object follows.
// A view that rides on the bus takes the marker's pose within the marker's
// parent as its pose on the bus (`local`): a marker under the bus's parking
// pose at a place says where that view stands when the bus is parked there.
class LevelPlace : public engine::Behaviour {
  ENGINE_COMPONENT(LevelPlace)
 public:
  engine::Ref<engine::GameObject> target{"LevelPlace.target"};
  bool local = false;
  // Placed as the level starts rather than as it is switched on: for an
  // object that stands itself somewhere as it wakes (a camera on the road),
  // which this place then overrides.
  bool atStart = false;

  // As the level's group is switched on, before the moved object starts.
  void awake() override;
  void start() override;

 private:
  void place();
};

}  // namespace game
