#include "packages/vehicle/autopilot.h"

#include <algorithm>
#include <cmath>

namespace vehicle {

namespace {

constexpr float kReach = 5;            // metres: a point counts as reached this close
constexpr float kStopReach = 2.5f;     // and a stop closer still
constexpr float kComfortBrake = 2.2f;  // m/s², how hard it plans to slow down
constexpr float kUnheldWait = 1.0f;    // seconds at a stop the game does not hold it

float flatDistance(engine::Vec3 a, engine::Vec3 b) {
  float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

float Autopilot::distanceToStop(const std::vector<Waypoint>& route, const VehicleState& v) const {
  float d = 0;
  engine::Vec3 from = v.position;
  for (std::size_t i = target_; i < route.size(); ++i) {
    d += flatDistance(from, route[i].position);
    if (route[i].stop) return d;
    from = route[i].position;
  }
  return d;  // the route's end is a stop too
}

engine::Vec3 Autopilot::aimPoint(const std::vector<Waypoint>& route, const VehicleState& v,
                                 float ahead) const {
  // The point that far ahead along the route, from the vehicle through its targets.
  engine::Vec3 from = v.position;
  for (std::size_t i = target_; i < route.size(); ++i) {
    float d = flatDistance(from, route[i].position);
    if (d >= ahead || route[i].stop) {
      float t = d > 0 ? std::min(1.0f, ahead / d) : 1.0f;
      return engine::lerp(from, route[i].position, t);
    }
    ahead -= d;
    from = route[i].position;
  }
  return route.back().position;
}

DriveInput Autopilot::step(const std::vector<Waypoint>& route, const VehicleState& v,
                           float seconds) {
  DriveInput in;
  if (route.empty() || target_ >= route.size()) return in;  // done: the brakes hold it
  if (!started_) {
    // Taking over part-way (every level starts somewhere along the route):
    // the points already behind are done.
    started_ = true;
    while (target_ + 1 < route.size()) {
      engine::Vec3 rel = route[target_].position - v.position;
      if (rel.x * v.forward.x + rel.z * v.forward.z > 0) break;
      ++target_;
    }
  }

  const Waypoint& next = route[target_];
  float toNext = flatDistance(v.position, next.position);
  engine::Vec3 rel = next.position - v.position;
  bool behind = rel.x * v.forward.x + rel.z * v.forward.z < 0;
  // A stop it rolled a little past still counts as reached, and so does one
  // whose volume held the bus a few metres short of it.
  if (next.stop && behind && toNext < 8 && std::abs(v.speed) < 0.5f) atStop_ = true;
  if (next.stop && v.held && toNext < 10) atStop_ = true;
  if (!next.stop && toNext < kReach) {
    ++target_;
    return step(route, v, seconds);
  }

  if (next.stop && behind && toNext < 8 && !atStop_) {
    in.brake = 1;  // rolled past it: stop where it is, which then counts as there
    return in;
  }
  if (next.stop && (atStop_ || (toNext < kStopReach && std::abs(v.speed) < 0.5f))) {
    // Waiting at the stop: no pedal, so the drivetrain holds the bus; on once
    // the game has held it and let go, or when it never holds it.
    atStop_ = true;
    waited_ += seconds;
    if (v.held) wasHeld_ = true;
    if (!v.held && (wasHeld_ || waited_ > kUnheldWait)) {
      ++target_;
      atStop_ = wasHeld_ = false;
      waited_ = 0;
    }
    return in;
  }

  // Steering: at a point ahead on the route, farther the faster it goes.
  float ahead = std::clamp(std::abs(v.speed) * 1.2f, 6.0f, 22.0f);
  engine::Vec3 aim = aimPoint(route, v, ahead);
  engine::Vec3 to = aim - v.position;
  float heading = std::atan2(v.forward.x, v.forward.z);
  float bearing = std::atan2(to.x, to.z);
  float turn = std::remainder(bearing - heading, 2 * 3.14159265f);
  in.steer = std::clamp(turn * 2.5f, -1.0f, 1.0f);

  // Speed: this stretch's, or slower in time to stop where the route stops.
  float target = next.speedKmh / 3.6f;
  float toStop = distanceToStop(route, v);
  target = std::min(target, std::sqrt(2 * kComfortBrake * std::max(toStop - 1.0f, 0.0f)));
  if (std::abs(turn) > 0.5f) target = std::min(target, 5.0f);    // a sharp turn: walking pace
  target = std::max(target, toStop > kStopReach ? 1.5f : 0.0f);  // creep the last metres
  float error = target - v.speed;
  if (error > 0.3f)
    in.throttle = std::clamp(error * 0.35f, 0.15f, 1.0f);
  else if (error < -0.8f)
    in.brake = std::clamp(-error * 0.25f, 0.1f, 1.0f);
  // Whatever the plan says, at least the braking that still stops it at the
  // stop: a heavy bus falls behind a plan it only follows.
  if (v.speed > 0.5f) {
    float need = v.speed * v.speed / (2 * std::max(toStop - 0.5f, 0.3f));
    if (need > kComfortBrake * 0.8f) {
      in.throttle = 0;
      // As hard as this vehicle's own brakes need for it.
      in.brake = std::max(in.brake, std::clamp(need / std::max(v.fullBrake, 0.5f), 0.1f, 1.0f));
    }
  }
  return in;
}

}  // namespace vehicle
