#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/reflection.h"

namespace engine {

// The sun ("directional", shining along its object's forward axis) or a
// "spot" light such as a headlight, with its reach and cone.
class Light : public Component {
  ENGINE_COMPONENT(Light)
 public:
  bool enabled = true;
  float intensity = 1;
  Color color;
  std::string type = "directional";
  float range = 40;
  float spotAngle = 50;  // degrees, the whole cone
};

}  // namespace engine
