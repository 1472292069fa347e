/*
 * Runs the drivetrain in a closed loop and checks the gears, forces, brake lamps and steering that
 * come out. Each step feeds the current speed to the box, turns the returned engine and brake
 * forces into a new speed, and hands that to the next step. Gear and speed carry over from one
 * drive to the next, so the order of calls within a test matters. The steering tests do without
 * the road and pass a fixed speed straight to the box.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "packages/vehicle/drivetrain.h"

namespace {

// A 12 t bus as a point on a flat road, with rolling and air resistance, so
// that the drivetrain's forces can be followed through whole drives.
struct Road {
  vehicle::Drivetrain box;
  float speed = 0;  // m/s
  vehicle::DriveOutput out;

  // Speed and box carry on from the previous call, while out keeps only the last step's result. A
  // duration of 0.02 gives exactly one step.
  void drive(const vehicle::DriveInput& in, float seconds) {
    const float mass = 12000, dt = 0.02f;
    for (float t = 0; t < seconds; t += dt) {
      out = box.step(in, speed, dt);
      float resist = 0.012f * mass * 9.81f + 3.5f * speed * std::abs(speed);
      float brake = out.brakeForce;
      // At rest the resistance is left out, as it would otherwise push a standing bus backwards.
      float force = out.engineForce - (speed > 0 ? resist : speed < 0 ? -resist : 0);
      float next = speed + force / mass * dt;
      // Brakes stop a wheel; they never push it the other way.
      float slow = brake / mass * dt;
      // A stop lands on exactly zero, which the tests compare against. With 60000 N of brake, one
      // step takes off 60000 / 12000 * 0.02 = 0.1 m/s, so a remaining 0.08 becomes 0 and not
      // -0.02. An engine force at or above the brake force skips this, so the bus can still pull
      // away.
      if (std::abs(next) <= slow && std::abs(out.engineForce) < brake) {
        next = 0;
      } else if (next > 0) {
        next -= slow;
      } else if (next < 0) {
        next += slow;
      }
      speed = next;
    }
  }
  float kmh() const { return speed * 3.6f; }
};

TEST(Drivetrain, FullThrottleGetsABusGoingAndTheGovernorHoldsItsTopSpeed) {
  Road r;
  r.drive({.throttle = 1}, 10);
  EXPECT_GT(r.kmh(), 20) << "moving well within ten seconds";
  EXPECT_GT(r.out.gear, 1) << "the box has shifted up";
  r.drive({.throttle = 1}, 120);
  EXPECT_GT(r.kmh(), 70);
  EXPECT_LE(r.kmh(), 81);
  EXPECT_LE(r.out.rpm, r.box.tuning().maxRpm);
}

TEST(Drivetrain, BrakingStopsAndHoldingTheBrakeStillBacksUp) {
  Road r;
  r.drive({.throttle = 1}, 15);
  float before = r.speed;
  float braked = 0;
  // The cap of 10 seconds ends the loop if the bus never stops, and the check on the braking time
  // then fails.
  while (r.speed > 0 && braked < 10) {
    r.drive({.brake = 1}, 0.02f);
    braked += 0.02f;
  }
  EXPECT_LT(braked, before / 4) << "a full brake slows a bus by more than 4 m/s each second";
  // Just stopped with the pedal still down: not creeping back yet.
  r.drive({.brake = 1}, 0.3f);
  EXPECT_EQ(r.speed, 0);
  // Reverse engages only after a longer hold, so a forward gear is still in here.
  EXPECT_GT(r.box.gear(), 0);
  r.drive({.brake = 1}, 6);
  EXPECT_EQ(r.out.gear, -1);
  EXPECT_LT(r.kmh(), -5);
  EXPECT_GE(r.kmh(), -15.5f) << "reverse is slow";
  // The throttle brakes the backing bus, then takes it forward again.
  r.drive({.throttle = 1}, 8);
  EXPECT_GT(r.out.gear, 0);
  EXPECT_GT(r.kmh(), 5);
}

TEST(Drivetrain, TheGearSelectorChoosesNeutralOrReverseForTheThrottle) {
  Road r;
  r.drive({.throttle = 1, .selector = 1}, 5);
  EXPECT_EQ(r.speed, 0) << "neutral drives nothing";
  EXPECT_EQ(r.out.gear, 0);
  r.drive({.throttle = 1, .selector = 2}, 5);
  EXPECT_EQ(r.out.gear, -1);
  EXPECT_LT(r.kmh(), -5) << "the throttle backs up in reverse";
  // Rolling forward into reverse: the throttle brakes it first, then backs up.
  r.drive({.throttle = 1}, 10);
  ASSERT_GT(r.kmh(), 20);
  // Half a second is too short to stop the bus, so a forward gear must stay engaged with the
  // engine cut.
  r.drive({.throttle = 1, .selector = 2}, 0.5f);
  EXPECT_GT(r.out.gear, 0);
  EXPECT_EQ(r.out.engineForce, 0);
  EXPECT_GT(r.out.brakeForce, 0);
  r.drive({.throttle = 1, .selector = 2}, 15);
  EXPECT_LT(r.kmh(), 0);
}

TEST(Drivetrain, NoDriveWithoutTheEngineOrTheDriver) {
  struct Case {
    const char* what;
    vehicle::DriveInput in;
  } cases[] = {
      {"engine off", {.throttle = 1, .running = false}},
      {"driver not in control", {.throttle = 1, .controllable = false}},
  };
  for (const Case& c : cases) {
    Road r;
    r.drive(c.in, 5);
    EXPECT_EQ(r.speed, 0) << c.what;
    EXPECT_EQ(r.out.engineForce, 0) << c.what;
  }
}

TEST(Drivetrain, SteeringNarrowsWithSpeedAndTurnsAtItsOwnPace) {
  vehicle::Drivetrain box;
  vehicle::DriveOutput first = box.step({.steer = 1}, 0, 0.02f);
  EXPECT_LT(first.steerRadians, 0.1f) << "the wheel turns over time, not at once";
  vehicle::DriveOutput still{};
  // 100 steps make 2 seconds, enough to settle at the limit for the speed. The same box is kept,
  // so each loop starts from the angle the last one left.
  for (int i = 0; i < 100; ++i) still = box.step({.steer = 1}, 0, 0.02f);
  vehicle::DriveOutput fast{};
  for (int i = 0; i < 100; ++i) fast = box.step({.steer = 1}, 80 / 3.6f, 0.02f);
  EXPECT_NEAR(still.steerRadians * 180 / 3.14159f, box.tuning().maxSteerDegrees, 0.5f);
  EXPECT_NEAR(fast.steerRadians * 180 / 3.14159f, box.tuning().minSteerDegrees, 0.5f);
  for (int i = 0; i < 100; ++i) still = box.step({.steer = -1}, 0, 0.02f);
  EXPECT_LT(still.steerRadians, 0) << "left is negative";
}

TEST(Drivetrain, TheSteeringResponseSetsHowFastTheWheelsFollow) {
  // A key steers fully at once; how soon the wheels reach the lock is what a
  // sensitivity changes for it.
  auto degreesAfter = [](float response) {
    vehicle::Drivetrain box;
    vehicle::DriveOutput out{};
    // Five steps make 0.1 s, which gives 12 degrees at the normal rate and 24 at double. A longer
    // run could reach the lock and hide the ratio.
    for (int i = 0; i < 5; ++i) out = box.step({.steer = 1, .steerResponse = response}, 0, 0.02f);
    return out.steerRadians * 180 / 3.14159f;
  };
  float normal = degreesAfter(1);
  EXPECT_NEAR(normal, 120 * 0.1f, 0.1f) << "the tuning's 120 degrees a second";
  EXPECT_NEAR(degreesAfter(2), 2 * normal, 0.1f);
  EXPECT_NEAR(degreesAfter(0.5f), 0.5f * normal, 0.1f);
  EXPECT_EQ(degreesAfter(-1), 0) << "a response below nothing holds the wheels";
}

TEST(Drivetrain, TheBrakeLampsFollowThePedalThatBrakesInTheGearEngaged) {
  // How the bus gets into the case, then the pedals whose lamps are looked at.
  struct Case {
    const char* what;
    vehicle::DriveInput before;
    float beforeSeconds;
    vehicle::DriveInput now;
    bool lamps;
  };
  const Case cases[] = {
      {"braking while driving", {.throttle = 1}, 8, {.brake = 1}, true},
      {"a light touch of the brake", {.throttle = 1}, 8, {.brake = 0.3f}, true},
      {"coasting: only the engine brakes", {.throttle = 1}, 8, {}, false},
      {"on the throttle", {.throttle = 1}, 8, {.throttle = 1}, false},
      {"standing still, held without a pedal", {}, 1, {}, false},
      {"standing on the brake before it backs up", {}, 1, {.brake = 1}, true},
      {"backing up on the brake pedal", {.brake = 1}, 4, {.brake = 1}, false},
      {"the throttle brakes the backing bus", {.brake = 1}, 4, {.throttle = 1}, true},
      {"reverse selected, backing on the throttle",
       {.throttle = 1, .selector = 2},
       4,
       {.throttle = 1, .selector = 2},
       false},
      {"reverse selected, the brake",
       {.throttle = 1, .selector = 2},
       4,
       {.brake = 1, .selector = 2},
       true},
  };
  for (const Case& c : cases) {
    Road r;
    r.drive(c.before, c.beforeSeconds);
    // A single step, because holding the brake at a standstill for longer would engage reverse,
    // where that pedal drives and its lamps go out.
    r.drive(c.now, 0.02f);
    EXPECT_EQ(r.out.braking, c.lamps) << c.what;
  }
}

}  // namespace
