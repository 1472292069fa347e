#pragma once

#include "engine/behaviour.h"
#include "engine/reflection.h"
#include "packages/roads/road.h"

namespace roads {

// Makes a TrafficLane follow a road: LanePoint children down the middle of
// one of its lanes, about every ten metres, made at awake so the cars' drivers
// find them at their start.
class RoadLane : public engine::Behaviour {
  ENGINE_COMPONENT(RoadLane)
 public:
  engine::Ref<Road> road{"RoadLane.road"};
  int side = 1;      // 1: the right-hand lane the road's way; -1: the other, driven back
  float from = 0;    // metres along the road
  float to = 0;      // 0: the road's end
  float speed = 40;  // km/h
  float step = 10;

  void awake() override;
};

}  // namespace roads
