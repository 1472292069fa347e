#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/reflection.h"

namespace engine {

// A directional or point light.
class Light : public Component {
  ENGINE_COMPONENT(Light)
 public:
  bool enabled = true;
  float intensity = 1;
  Color color;
};

}  // namespace engine
