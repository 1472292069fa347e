#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "packages/vehicle/autopilot.h"
#include "packages/vehicle/drivetrain.h"

namespace {

struct Build {
  const char* what;
  float mass;        // kilograms
  float brakeForce;  // newtons at a full pedal
  float peakTorque;  // newton-metres
};

// The autopilot drives a vehicle as a point along a straight, flat road to
// a stop 200 m ahead, through the drivetrain the vehicle is built with, and
// tells where it came to rest.
float restingPlace(const Build& b) {
  vehicle::DrivetrainTuning tuning;
  tuning.brakeForce = b.brakeForce;
  tuning.handbrakeForce = b.brakeForce;
  for (auto& p : tuning.torqueCurve) p.torque *= b.peakTorque / 2200;
  vehicle::Drivetrain box(tuning);
  vehicle::Autopilot pilot;
  const std::vector<vehicle::Waypoint> route{{{0, 0, 100}, 40, false}, {{0, 0, 200}, 40, true}};
  const float dt = 0.02f;
  float z = 0, speed = 0;
  for (float t = 0; t < 90; t += dt) {
    vehicle::VehicleState state{{0, 0, z}, {0, 0, 1}, speed, false, b.brakeForce / b.mass};
    vehicle::DriveOutput out = box.step(pilot.step(route, state, dt), speed, dt);
    float resist = 0.012f * b.mass * 9.81f + 3.5f * speed * std::abs(speed);
    float next = speed + (out.engineForce - (speed > 0 ? resist : 0)) / b.mass * dt;
    float slow = out.brakeForce / b.mass * dt;
    speed = next > slow ? next - slow : (out.engineForce > out.brakeForce ? next : 0);
    z += speed * dt;
  }
  EXPECT_NEAR(speed, 0, 0.01) << b.what << ": at rest in the end";
  return z;
}

// However it is built, the vehicle comes to rest at the stop: a heavy one
// and one with weak brakes get as much pedal as they need, not the pedal a
// city bus would.
TEST(Autopilot, StopsAtTheStopWhateverTheVehicleIsBuiltWith) {
  for (const Build& b :
       {Build{"a city bus", 12000, 60000, 2200}, Build{"a light, strong bus", 11000, 58300, 2700},
        Build{"a heavy coach", 14500, 84100, 4200},
        Build{"a bus with weak brakes", 12000, 25000, 2200}})
    EXPECT_NEAR(restingPlace(b), 200, 1) << b.what;
}

}  // namespace
