#pragma once

#include "engine/behaviour.h"
#include "engine/list.h"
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
  // Where the route stops (a bus stop, a gate, a pump, the finish), in metres
  // along the road, for a level laid out by distances; written RoutePoints
  // with `stop` do the same where they stand.
  engine::List<float> stops{"RoadRoute.stops"};
  float stopSpeed = 20;  // km/h, on the stretch into a stop

  void awake() override;
};

}  // namespace roads
