#pragma once

#include "engine/component.h"
#include "engine/reflection.h"

namespace engine {

// What a solid's ground is like under a wheel: grass and earth hold a tyre
// less than asphalt, drag at it more and shake the vehicle. A solid with none
// is a made road.
class Surface : public Component {
  ENGINE_COMPONENT(Surface)
 public:
  float grip = 1;     // share of the tyres' grip on a road
  float rolling = 0;  // rolling resistance, as a share of the weight on the wheel
  float bumps = 0;    // how much it shakes a vehicle driving over it, 0..1
};

}  // namespace engine
