#pragma once

#include "engine/component.h"
#include "engine/reflection.h"

namespace traffic {

// One point of a traffic lane: the speed its cars drive on the stretch that
// leads to it.
class LanePoint : public engine::Component {
  ENGINE_COMPONENT(LanePoint)
 public:
  float speed = 40;  // km/h
};

// A lane of the road's traffic: its children with a LanePoint, in the order
// its cars drive them.
class TrafficLane : public engine::Component {
  ENGINE_COMPONENT(TrafficLane)
};

}  // namespace traffic
