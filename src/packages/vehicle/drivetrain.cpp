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
  const auto& c = spec_.torqueCurve;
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
  if (gear_ < 0) return spec_.reverseRatio * spec_.finalDrive;
  if (gear_ == 0 || spec_.gearRatios.empty()) return 0;
  int i = std::min<int>(gear_, int(spec_.gearRatios.size())) - 1;
  return spec_.gearRatios[std::size_t(i)] * spec_.finalDrive;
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
  if (in.controllable && in.running && still) {
    if (gear_ > 0 && brakeHeldStill_ >= spec_.reverseAfterSeconds) gear_ = -1;
    if (throttle > 0.1f && gear_ < 0) gear_ = 1;
  }
  float drive = gear_ < 0 ? brake : throttle;
  float pedalBrake = gear_ < 0 ? throttle : brake;

  // The engine turns with the wheels in gear, never below idle.
  float wheelRpm = std::abs(speed) / spec_.wheelRadius * kRadPerSecToRpm;
  float rpm = std::clamp(wheelRpm * ratio(), spec_.idleRpm, spec_.maxRpm);
  if (gear_ > 0 && shiftLeft_ <= 0) {
    int top = int(spec_.gearRatios.size());
    if (rpm > spec_.upshiftRpm && gear_ < top) {
      ++gear_;
      shiftLeft_ = spec_.shiftSeconds;
    } else if (rpm < spec_.downshiftRpm && gear_ > 1) {
      --gear_;
      shiftLeft_ = spec_.shiftSeconds;
    }
    rpm = std::clamp(wheelRpm * ratio(), spec_.idleRpm, spec_.maxRpm);
  }
  shiftLeft_ = std::max(0.0f, shiftLeft_ - seconds);
  // With no load the engine revs up with the pedal.
  if (still) rpm = spec_.idleRpm + (spec_.maxRpm - spec_.idleRpm) * 0.5f * drive;

  bool driving = in.running && in.controllable && shiftLeft_ <= 0;
  float kmh = std::abs(speed) * 3.6f;
  float limit = gear_ < 0 ? spec_.reverseTopSpeedKmh : spec_.topSpeedKmh;
  // The governor eases the force off over the last few km/h.
  float governor = std::clamp((limit - kmh) / 4.0f, 0.0f, 1.0f);
  if (driving && gear_ != 0) {
    float force = torqueAt(rpm) * ratio() * spec_.efficiency / spec_.wheelRadius;
    out.engineForce = force * drive * governor * (gear_ < 0 ? -1.0f : 1.0f);
  }

  out.brakeForce = pedalBrake * spec_.brakeForce;
  if (drive < 0.05f) out.brakeForce = std::max(out.brakeForce, spec_.coastForce);
  // Rolling against the chosen direction with the pedal up: the brake pedal's
  // other use (backing up) must not leave the bus creeping the wrong way.
  if (!in.controllable || in.handbrake || (still && drive < 0.05f))
    out.brakeForce = std::max(out.brakeForce, spec_.handbrakeForce);

  float t = std::clamp(kmh / std::max(spec_.topSpeedKmh, 1.0f), 0.0f, 1.0f);
  float maxSteer = (spec_.maxSteerDegrees + (spec_.minSteerDegrees - spec_.maxSteerDegrees) * t) *
                   std::numbers::pi_v<float> / 180.0f;
  float target = in.controllable ? std::clamp(in.steer, -1.0f, 1.0f) * maxSteer : steer_;
  float rate = spec_.steerDegreesPerSecond * std::numbers::pi_v<float> / 180.0f * seconds;
  steer_ += std::clamp(target - steer_, -rate, rate);
  out.steerRadians = steer_;
  out.rpm = in.running ? rpm : 0;
  out.gear = gear_;
  return out;
}

}  // namespace vehicle
