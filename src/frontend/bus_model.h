#pragma once

#include <string>

#include "engine/component.h"
#include "engine/reflection.h"
#include "packages/vehicle/drivetrain.h"

namespace game {

// One bus of the garage as it drives: its weight, engine, top speed, tyres,
// brakes and steering. The garage shows these figures as bars, and a level
// fits the bus the player chose with them, so both read the same numbers.
class BusModel : public engine::Component {
  ENGINE_COMPONENT(BusModel)
 public:
  std::string title;
  float mass = 12000;      // kilograms
  float power = 2200;      // the engine's peak torque, newton-metres
  float topSpeed = 80;     // km/h, where the governor holds it
  float grip = 1.4f;       // the tyres' grip on a road
  float brakes = 5;        // m/s² a full pedal slows it by
  float steer = 34;        // degrees of full lock at a standstill
  float steerAtSpeed = 7;  // and at top speed
  float steerRate = 120;   // degrees a second the wheels turn

  // The engine, gearbox, brakes and steering these figures make: the
  // driving package's city bus with this engine's pull, governor, brakes and
  // steering. Its hold at a standstill grows with the weight, so a heavier
  // bus stands as firmly; its engine braking does not, so a heavier bus
  // rolls on further when the pedal comes up.
  vehicle::DrivetrainTuning drivetrain() const;
};

}  // namespace game
