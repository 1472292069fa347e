#pragma once

#include <vector>

#include "engine/backends/physics_backend.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/reflection.h"
#include "packages/vehicle/autopilot.h"
#include "packages/vehicle/drivetrain.h"

namespace vehicle {

// A drivable vehicle of the driving package; the one marked as the player's
// is what the game means by "the player vehicle".
class Vehicle : public engine::Behaviour {
  ENGINE_COMPONENT(Vehicle)
 public:
  bool player = true;
  bool engineRunning = true;
  bool controllable = true;
  int gear = 0;  // the gear selector: 0 forward, 1 neutral, 2 reverse
  // The wheels, in the vehicle's frame (its origin at the axles, half a wheel
  // above the road): one steered front axle and one or two driven rear axles.
  // The springs hang from hubHeight down to the wheels.
  float wheelRadius = 0.5f;
  float track = 2.1f;
  float hubHeight = 0.35f;
  float frontAxle = 3.6f;
  float rearAxle = -2.4f;
  int rearAxles = 2;
  float rearAxleGap = 1.4f;
  bool handbrake = false;
  // The tank, 0..1, as the game keeps it; an empty one does not stop the bus.
  float fuel = 1;

  void start() override;
  void fixedUpdate() override;

  // What the dashboard shows, from the last physics step.
  float speedKmh() const { return speedKmh_; }  // negative backwards
  float rpm() const { return out_.rpm; }
  int gearShown() const { return out_.gear; }
  bool grounded() const { return grounded_; }
  // What each wheel stood on after the last physics step.
  const std::vector<engine::WheelState>& wheelStates() const { return wheels_; }
  // How much the ground under the wheels shakes the vehicle now, 0..1: the
  // bumps of its surfaces, felt more the faster it goes.
  float shaking() const { return shaking_; }
  // The driver, the player or the autopilot, is braking: the brake lamps.
  bool braking() const { return out_.braking; }
  // The front wheels' angle after the last physics step, radians, right positive.
  float steering() const { return out_.steerRadians; }
  const DrivetrainTuning& tuning() const { return drivetrain_.tuning(); }

  // Builds the vehicle again with another engine, gearbox, brakes and
  // steering, another weight (kilograms, on its rigid body) and tyres of
  // another grip, as it stands: meant for before it drives off.
  void refit(DrivetrainTuning drivetrain, float mass, float grip);

 private:
  engine::VehicleSetup setup() const;
  // The driver's inputs this step: the player's, or the autopilot's along the level's route.
  DriveInput driverInput(float speed, bool held);

  engine::VehicleSetup setup_;
  int drivenWheels_ = 0;
  Drivetrain drivetrain_;
  float grip_ = engine::VehicleSetup{}.friction;
  DriveOutput out_;
  float speedKmh_ = 0;
  bool grounded_ = false;
  float shaking_ = 0;
  std::vector<engine::WheelCommand> commands_;
  std::vector<engine::WheelState> wheels_;
  Autopilot autopilot_;
  std::vector<Waypoint> route_;
};

// The player vehicle in the loaded scene, found by type; throws MissingReference
// when there is none (an inactive vehicle is not found, as on a device).
engine::GameObject& playerVehicle();
engine::GameObject* findPlayerVehicle();

}  // namespace vehicle
