#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/component.h"
#include "engine/reflection.h"
#include "packages/vehicle/autopilot.h"

namespace engine {
class World;
}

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

// The points of the first shown Route of the world, in order, into out
// (emptied first); false when no route is shown.
bool shownRoute(const engine::World& world, std::vector<Waypoint>& out);

}  // namespace vehicle
