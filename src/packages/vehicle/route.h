#pragma once

#include "engine/behaviour.h"
#include "engine/component.h"
#include "engine/reflection.h"

namespace vehicle {

// One point of a level's route: the speed to pass it at, or a stop (a bus
// stop, a gate, a pump, the finish) where the autopilot brakes to a standstill
// and waits while the game holds the bus.
class RoutePoint : public engine::Component {
  ENGINE_COMPONENT(RoutePoint)
 public:
  float speed = 40;  // km/h
  bool stop = false;
};

// A level's route: its children with a RoutePoint, in order, from the start
// marker to the finish. The autopilot drives the first shown one.
class Route : public engine::Component {
  ENGINE_COMPONENT(Route)
};

}  // namespace vehicle
