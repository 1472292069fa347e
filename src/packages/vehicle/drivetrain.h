#pragma once

#include <array>
#include <vector>

namespace vehicle {

// How a vehicle's engine, gearbox, brakes and steering behave. The defaults
// are a city bus: a slow-revving diesel with a lot of torque, six gears, a
// governor at 80 km/h and steering that narrows with speed.
struct DrivetrainTuning {
  struct TorquePoint {
    float rpm;
    float torque;  // newton-metres
  };
  std::vector<TorquePoint> torqueCurve{{600, 1100},  {1000, 1900}, {1300, 2200},
                                       {1700, 2200}, {2100, 1800}, {2500, 1200}};
  float idleRpm = 650;
  float maxRpm = 2500;
  std::vector<float> gearRatios{3.5f, 2.3f, 1.6f, 1.2f, 1.0f, 0.8f};
  float reverseRatio = 5.0f;
  float finalDrive = 3.8f;
  float efficiency = 0.85f;
  float upshiftRpm = 2000;
  float downshiftRpm = 1000;
  float shiftSeconds = 0.35f;  // no drive while the box changes gear
  float wheelRadius = 0.5f;
  float topSpeedKmh = 80;
  float reverseTopSpeedKmh = 15;
  float brakeForce = 60000;      // newtons for the whole vehicle at a full pedal: 0.5 g
  float coastForce = 9000;       // engine braking and rolling with no pedal down
  float handbrakeForce = 60000;  // held at a standstill and while the driver is not in control
  float maxSteerDegrees = 34;    // at a standstill
  float minSteerDegrees = 7;     // at top speed
  float steerDegreesPerSecond = 120;
  float reverseAfterSeconds = 0.6f;  // of the brake held at a standstill, before it backs up
};

// What the driver does this step.
struct DriveInput {
  float throttle = 0;  // 0..1
  float brake = 0;     // 0..1; held at a standstill it selects reverse
  float steer = 0;     // -1 left .. 1 right
  bool handbrake = false;
  int selector = 0;          // the gear selector: 0 drive, 1 neutral, 2 reverse
  bool running = true;       // the engine is on
  bool controllable = true;  // the driver has control
  // How fast the wheels follow the steering, as a share of the tuning's rate:
  // the player's sensitivity, so that keys, which only ever steer fully, feel
  // it too.
  float steerResponse = 1;
};

// What the wheels are told, and what the dashboard shows.
struct DriveOutput {
  float engineForce = 0;   // newtons at the driven wheels together, forward positive
  float brakeForce = 0;    // newtons for the whole vehicle
  float steerRadians = 0;  // right positive
  float rpm = 0;
  int gear = 1;  // -1 reverse, 0 neutral, 1.. the gear engaged
  // The driver has a pedal on the brake, whichever pedal that is in the
  // gear engaged: what lights the brake lamps (not the engine's braking
  // nor the hold at a standstill).
  bool braking = false;
};

// An automatic gearbox with its engine: turns the driver's pedals and the
// vehicle's speed into wheel forces, step by step.
class Drivetrain {
 public:
  explicit Drivetrain(DrivetrainTuning tuning = {}) : tuning_(std::move(tuning)) {}
  // speed: metres per second along the vehicle's forward axis (negative backwards).
  DriveOutput step(const DriveInput& in, float speed, float seconds);
  const DrivetrainTuning& tuning() const { return tuning_; }
  int gear() const { return gear_; }

 private:
  float torqueAt(float rpm) const;
  float ratio() const;

  DrivetrainTuning tuning_;
  int gear_ = 1;
  float shiftLeft_ = 0;
  float brakeHeldStill_ = 0;
  float steer_ = 0;  // radians, eased towards the wheel's target
};

}  // namespace vehicle
