#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/reflection.h"

namespace vehicle {

// The driving camera: follows the player vehicle from behind and above,
// easing after it so that it never jitters, turning with it a little later
// than it turns, and never dropping below the vehicle's roof line. A jump of
// the vehicle (the game placing it at a stop or a start) is followed at once.
// Rough ground under the wheels shakes the view a little.
class FollowCamera : public engine::Behaviour {
  ENGINE_COMPONENT(FollowCamera)
 public:
  float distance = 13;  // metres behind
  float height = 5;     // metres above
  float lookAhead = 6;  // metres ahead of the vehicle it looks at
  float lookHeight = 1.5f;
  float ease = 5;           // how quickly it catches up, per second
  float snapDistance = 25;  // a jump farther than this is followed at once
  float shake = 0.12f;      // metres the view shakes at most on rough ground

  void start() override;
  void lateUpdate() override;

 private:
  // Where the camera wants to be and what it looks at, for the vehicle's pose now.
  void goal(engine::Vec3& eye, engine::Vec3& target) const;
  bool placed_ = false;
  engine::Vec3 lastVehicle_;
  engine::Vec3 shaken_;  // the shake last added to the eased position
};

}  // namespace vehicle
