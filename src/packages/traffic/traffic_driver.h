#pragma once

#include <vector>

#include "engine/backends/physics_backend.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/reflection.h"
#include "packages/traffic/lane_hazards.h"
#include "packages/traffic/lane_path.h"
#include "packages/traffic/traffic_lane.h"
#include "packages/traffic/traffic_wheel.h"

namespace traffic {

// Drives a traffic car down its lane on four wheels: keeps the lane's speed,
// its distance from what is ahead, and waits at closed barriers. Without a
// lane it stands braked.
class TrafficDriver : public engine::Behaviour {
  ENGINE_COMPONENT(TrafficDriver)
 public:
  engine::Ref<TrafficLane> lane;
  float minGap = 8;   // metres kept to what is ahead, at a standstill
  float headway = 1;  // seconds of the car's speed added to that gap
  float wheelRadius = 0.3f;

  void start() override;
  void fixedUpdate() override;

  float speedKmh() const { return speed_ * 3.6f; }  // along its heading, from the last step

 private:
  engine::VehicleSetup setup() const;
  // The wheel each TrafficWheel child stands for, so that it reads that
  // wheel's spring and the physics feels its force.
  void markWheels();
  // How fast it may go now, in m/s.
  float allowedSpeed(const LanePath& path, const Footprint& me);
  float barrierSpeed(const LanePath& path, const Footprint& me);
  float steerAt(const LanePath& path, const Footprint& me) const;
  void pedals(float target, float mass);

  engine::VehicleSetup setup_;
  std::vector<engine::Ref<TrafficWheel>> marks_;  // by wheel; empty where none
  std::vector<engine::WheelCommand> commands_;
  std::vector<engine::WheelState> wheels_;
  std::vector<const engine::GameObject*> others_;
  engine::Ref<engine::GameObject> committed_;  // a barrier it saw open close by
  float speed_ = 0;
  float steer_ = 0;
};

}  // namespace traffic
