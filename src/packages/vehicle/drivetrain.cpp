#include "packages/vehicle/drivetrain.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vehicle {

namespace {
constexpr float kRadPerSecToRpm = 60.0f / (2 * std::numbers::pi_v<float>);
constexpr float kStandstill = 0.5f;  // metres per second
}  // namespace

float Drivetrain::torqueAt(float rpm) const {
  const auto& c = tuning_.torqueCurve;
  if (c.empty()) return 0;
  if (rpm <= c.front().rpm) return c.front().torque;
  for (std::size_t i = 1; i < c.size(); ++i) {
    if (rpm <= c[i].rpm) {
      float t = (rpm - c[i - 1].rpm) / std::max(c[i].rpm - c[i - 1].rpm, 1.0f);
      return c[i - 1].torque + (c[i].torque - c[i - 1].torque) * t;
    }
  }
  return c.back().torque;
}

float Drivetrain::ratio() const {
  if (gear_ < 0) return tuning_.reverseRatio * tuning_.finalDrive;
  if (gear_ == 0 || tuning_.gearRatios.empty()) return 0;
  int i = std::min<int>(gear_, int(tuning_.gearRatios.size())) - 1;
  return tuning_.gearRatios[std::size_t(i)] * tuning_.finalDrive;
}

DriveOutput Drivetrain::step(const DriveInput& in, float speed, float seconds) {
  DriveOutput out;
  float throttle = std::clamp(in.throttle, 0.0f, 1.0f);
  float brake = std::clamp(in.brake, 0.0f, 1.0f);
  bool still = std::abs(speed) < kStandstill;

  // Choosing the direction: the brake held at a standstill for a moment backs
  // up (a stop at a bus stop with the pedal still down does not), the throttle
  // at a standstill goes forward again.
  bool braking = brake > 0.1f && throttle < 0.1f;
  brakeHeldStill_ = still && braking ? brakeHeldStill_ + seconds : 0;
  // The gear selector overrides: neutral drives nothing, reverse makes the
  // throttle back up (once the bus has stopped rolling forward).
  bool selectedReverse = in.selector == 2;
  if (in.controllable && in.running) {
    if (in.selector == 1) {
      gear_ = 0;
    } else if (selectedReverse) {
      if (still) gear_ = -1;
    } else {
      if (gear_ == 0) gear_ = 1;
      if (still && gear_ > 0 && brakeHeldStill_ >= tuning_.reverseAfterSeconds) gear_ = -1;
      if (still && throttle > 0.1f && gear_ < 0) gear_ = 1;
    }
  }
  float drive = gear_ < 0 ? brake : throttle;
  float pedalBrake = gear_ < 0 ? throttle : brake;
  if (selectedReverse) {
    drive = gear_ < 0 ? throttle : 0;
    pedalBrake = gear_ < 0 ? brake : std::max(brake, throttle);
  }

  // The engine turns with the wheels in gear, never below idle.
  float wheelRpm = std::abs(speed) / tuning_.wheelRadius * kRadPerSecToRpm;
  float rpm = std::clamp(wheelRpm * ratio(), tuning_.idleRpm, tuning_.maxRpm);
  if (gear_ > 0 && shiftLeft_ <= 0) {
    int top = int(tuning_.gearRatios.size());
    if (rpm > tuning_.upshiftRpm && gear_ < top) {
      ++gear_;
      shiftLeft_ = tuning_.shiftSeconds;
    } else if (rpm < tuning_.downshiftRpm && gear_ > 1) {
      --gear_;
      shiftLeft_ = tuning_.shiftSeconds;
    }
    rpm = std::clamp(wheelRpm * ratio(), tuning_.idleRpm, tuning_.maxRpm);
  }
  shiftLeft_ = std::max(0.0f, shiftLeft_ - seconds);
  // With no load the engine revs up with the pedal.
  if (still) rpm = tuning_.idleRpm + (tuning_.maxRpm - tuning_.idleRpm) * 0.5f * drive;

  bool driving = in.running && in.controllable && shiftLeft_ <= 0;
  float kmh = std::abs(speed) * 3.6f;
  float limit = gear_ < 0 ? tuning_.reverseTopSpeedKmh : tuning_.topSpeedKmh;
  // The governor eases the force off over the last few km/h.
  float governor = std::clamp((limit - kmh) / 4.0f, 0.0f, 1.0f);
  if (driving && gear_ != 0) {
    float force = torqueAt(rpm) * ratio() * tuning_.efficiency / tuning_.wheelRadius;
    out.engineForce = force * drive * governor * (gear_ < 0 ? -1.0f : 1.0f);
  }

  out.brakeForce = pedalBrake * tuning_.brakeForce;
  out.braking = pedalBrake > 0.05f;
  if (drive < 0.05f) out.brakeForce = std::max(out.brakeForce, tuning_.coastForce);
  // Rolling against the chosen direction with the pedal up: the brake pedal's
  // other use (backing up) must not leave the bus creeping the wrong way.
  if (!in.controllable || in.handbrake || (still && drive < 0.05f))
    out.brakeForce = std::max(out.brakeForce, tuning_.handbrakeForce);

  // Most of the narrowing comes early: a bus at town speed answers a full
  // lock with a wide curve, not a turn on the spot.
  float t = std::clamp(kmh / std::max(tuning_.topSpeedKmh, 1.0f), 0.0f, 1.0f);
  t = 1 - (1 - t) * (1 - t) * (1 - t);
  float maxSteer =
      (tuning_.maxSteerDegrees + (tuning_.minSteerDegrees - tuning_.maxSteerDegrees) * t) *
      std::numbers::pi_v<float> / 180.0f;
  float target = in.controllable ? std::clamp(in.steer, -1.0f, 1.0f) * maxSteer : steer_;
  float rate = tuning_.steerDegreesPerSecond * std::max(in.steerResponse, 0.0f) *
               std::numbers::pi_v<float> / 180.0f * seconds;
  steer_ += std::clamp(target - steer_, -rate, rate);
  out.steerRadians = steer_;
  out.rpm = in.running ? rpm : 0;
  out.gear = gear_;
  return out;
}

}  // namespace vehicle
