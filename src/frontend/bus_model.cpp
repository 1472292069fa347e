/*
 * Turns the plain figures of one bus into the tuning the driving package runs on. drivetrain()
 * starts from the package's default tuning, replaces or scales the parts a bus has figures for and
 * leaves the rest alone; title and grip play no part in it. It changes nothing on the bus, so it
 * can be called at any time.
 */
#include "frontend/bus_model.h"

#include <algorithm>

namespace game {

namespace {
// The weight the driving package's own figures are for.
constexpr float kPackageBusMass = 12000;
}  // namespace

const engine::ClassInfo& BusModel::staticClass() {
  using B = BusModel;
  static const engine::ClassInfo info = engine::ClassBuilder<B, engine::Component>("BusModel")
                                            .field("title", &B::title)
                                            .field("mass", &B::mass)
                                            .range(1000, 60000)
                                            .field("power", &B::power)
                                            .range(100, 20000)
                                            .field("topSpeed", &B::topSpeed)
                                            .range(10, 200)
                                            .field("grip", &B::grip)
                                            .range(0.2f, 5)
                                            .field("brakes", &B::brakes)
                                            .range(0.5f, 15)
                                            .field("steer", &B::steer)
                                            .range(5, 60)
                                            .field("steerAtSpeed", &B::steerAtSpeed)
                                            .range(1, 60)
                                            .field("steerRate", &B::steerRate)
                                            .range(10, 720)
                                            .build();
  return info;
}

vehicle::DrivetrainTuning BusModel::drivetrain() const {
  vehicle::DrivetrainTuning d;
  float peak = 0;
  for (const auto& p : d.torqueCurve) peak = std::max(peak, p.torque);
  // One factor for the whole curve keeps its shape and puts its highest point at power: a curve
  // peaking at 1100 with a power of 2200 is doubled throughout. The curve needs a point above zero
  // for this division.
  const float pull = power / peak;
  for (auto& p : d.torqueCurve) p.torque *= pull;
  d.topSpeedKmh = topSpeed;
  const float heavier = mass / kPackageBusMass;
  // Force is mass times deceleration, so 5 m/s² at 12000 kg gives 60000 newtons, and a heavier bus
  // slows at the same rate.
  d.brakeForce = brakes * mass;
  d.handbrakeForce *= heavier;
  d.maxSteerDegrees = steer;
  d.minSteerDegrees = steerAtSpeed;
  d.steerDegreesPerSecond = steerRate;
  return d;
}

}  // namespace game
