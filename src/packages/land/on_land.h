#pragma once

#include "engine/behaviour.h"
#include "engine/reflection.h"

namespace land {

// Stands its object on the land where it is: its place across the ground is
// kept and its height becomes the ground's there, so that a mark laid out in
// another object's frame (a path's end beside a parked bus) is not in the air
// over a hollow or under a rise.
class OnLand : public engine::Behaviour {
  ENGINE_COMPONENT(OnLand)
 public:
  float height = 0;  // metres above the ground

  // When its object is first shown, once whatever places it has done so.
  void awake() override;
};

}  // namespace land
