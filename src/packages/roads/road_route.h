#pragma once

#include "engine/behaviour.h"
#include "engine/reflection.h"
#include "packages/roads/road.h"

namespace roads {

// Makes a level's Route follow a road: RoutePoint children down one of its
// lanes, slower in tight bends, with the route's own points (its stops)
// merged in where they lie along the road, all in driving order.
class RoadRoute : public engine::Behaviour {
  ENGINE_COMPONENT(RoadRoute)
 public:
  engine::Ref<Road> road{"RoadRoute.road"};
  int side = 1;
  float from = 0;
  float to = 0;      // 0: the road's end
  float speed = 50;  // km/h, on the straight
  float step = 10;
  // Sideways grip the speed in a bend allows, m/s^2.
  float grip = 2;

  void awake() override;
};

}  // namespace roads
