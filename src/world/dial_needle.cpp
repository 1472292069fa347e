/*
 * Turns a dashboard needle each frame to an angle worked out from the player bus's speed or revs,
 * measured from the pose it had at start.
 */
#include "world/dial_needle.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "packages/vehicle/vehicle.h"

namespace game {

const engine::ClassInfo& DialNeedle::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<DialNeedle, engine::Behaviour>("DialNeedle")
          .field("reads", &DialNeedle::reads)
          .field("full", &DialNeedle::full)
          .field("sweep", &DialNeedle::sweep)
          .field("degrees", &DialNeedle::degrees)
          .build();
  return info;
}

void DialNeedle::start() {
  // Each turn is applied to this pose, not the last one, so errors never add up.
  rest_ = object().localRotation();
}

void DialNeedle::lateUpdate() {
  const engine::GameObject* bus = vehicle::findPlayerVehicle();
  const vehicle::Vehicle* v = bus ? bus->getComponent<vehicle::Vehicle>().tryGet() : nullptr;
  float value = 0;
  if (v) value = reads == "revs" ? (v->engineRunning ? v->rpm() : 0) : std::fabs(v->speedKmh());
  // With full 100 and sweep 240, 50 km/h gives 0.5 and a 120 degree turn.
  float share = full > 0 ? std::clamp(value / full, 0.0f, 1.0f) : 0;
  float turn = share * sweep;
  // Compared with the last angle applied, so slow drift still shows once it adds up.
  if (std::fabs(turn - degrees) < 0.05f) return;  // a still needle is not moved
  degrees = turn;
  // Clockwise as the driver sees the dial, who looks along its forward axis.
  object().setLocalRotation(rest_ * engine::Quat::fromEulerDegrees({0, 0, -turn}));
}

}  // namespace game
