#pragma once

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/reflection.h"
#include "packages/roads/road.h"

namespace roads {

// Stands its object on a road: so many metres along it, so many to the right
// of its centre line (negative: left) and above its surface, facing the
// road's way turned by `turn` degrees. A level is laid out by distances
// along its road, and what stands on it follows when the road is reshaped.
class OnRoad : public engine::Behaviour {
  ENGINE_COMPONENT(OnRoad)
 public:
  engine::Ref<Road> road{"OnRoad.road"};
  float at = 0;
  float side = 0;
  float height = 0;
  float turn = 0;
  float pitch = 0;  // degrees, down positive: a camera looking at the road

  // Before anything starts, so that whatever reads the object's pose (a
  // spawn, a route, a level's markers) finds it in its place.
  void awake() override { place(); }
  // Stands the object on its road again: for one that was lent elsewhere
  // for a while (a view that opened a level from another place).
  void place();
};

}  // namespace roads
