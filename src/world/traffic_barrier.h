#pragma once

#include "engine/behaviour.h"
#include "packages/traffic/traffic_wheel.h"

namespace game {

// A barrier on the road: raises the barriers for an arriving traffic car and
// takes a traffic car that runs into it off the road.
class TrafficBarrier : public engine::Behaviour {
  ENGINE_COMPONENT(TrafficBarrier)
 public:
  void onTriggerEnter(const engine::Collision& other) override;
  void onContactEnter(const engine::Collision& collision) override;

 private:
  engine::Routine raise(engine::Collision other);
  engine::Routine removal(engine::Collision collision);
};

// On a traffic car: keeps its body level through one axle, and raises a
// barrier for a moment when the car reaches a stop or a check-post.
class KelAntiRollBar : public engine::Behaviour {
  ENGINE_COMPONENT(KelAntiRollBar)
 public:
  engine::Ref<traffic::TrafficWheel> wheel1;
  engine::Ref<traffic::TrafficWheel> wheel2;
  float coefficient = 6000;

  void fixedUpdate() override;
  void onTriggerEnter(const engine::Collision& other) override;

 private:
  engine::Routine gate(engine::Collision other);
};

}  // namespace game
