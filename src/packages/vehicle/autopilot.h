#pragma once

#include <vector>

#include "engine/math.h"
#include "packages/vehicle/drivetrain.h"

namespace vehicle {

// A point the autopilot drives to, on the ground plane.
struct Waypoint {
  engine::Vec3 position;
  float speedKmh = 40;
  bool stop = false;
};

// Where the vehicle is and how it stands this step.
struct VehicleState {
  engine::Vec3 position;
  engine::Vec3 forward;  // its heading
  float speed = 0;       // m/s along its heading
  bool held = false;     // the game holds it (frozen, or the driver not in control)
  float fullBrake = 5;   // m/s² a full pedal slows it by: a laden bus's half a g
};

// Drives a route with the driver's own pedals and wheel, never by moving the
// vehicle: steers at a point ahead on the route, keeps each stretch's speed,
// brakes in time for the next stop, waits there while the game holds the
// vehicle, and drives on once it lets go.
class Autopilot {
 public:
  DriveInput step(const std::vector<Waypoint>& route, const VehicleState& v, float seconds);
  // The point it is making for; route.size() once the route is done.
  std::size_t target() const { return target_; }
  void reset() { *this = Autopilot(); }

 private:
  float distanceToStop(const std::vector<Waypoint>& route, const VehicleState& v) const;
  engine::Vec3 aimPoint(const std::vector<Waypoint>& route, const VehicleState& v,
                        float ahead) const;

  std::size_t target_ = 0;
  bool started_ = false;
  bool atStop_ = false;
  bool wasHeld_ = false;
  float waited_ = 0;
};

}  // namespace vehicle
