#pragma once

#include "engine/component.h"
#include "engine/reflection.h"

namespace traffic {

// A wheel of a traffic car: how far its suspension is compressed, and the
// anti-roll force the car's own code asks it to apply.
class TrafficWheel : public engine::Component {
  ENGINE_COMPONENT(TrafficWheel)
 public:
  float compression = 0;  // 0 fully extended .. 1 fully compressed
  float antiRollForce = 0;
};

}  // namespace traffic
