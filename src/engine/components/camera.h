#pragma once

#include "engine/component.h"
#include "engine/reflection.h"

namespace engine {

// A view into the scene; the enabled camera with the highest depth is drawn last.
class Camera : public Component {
  ENGINE_COMPONENT(Camera)
 public:
  bool enabled = true;
  float depth = 0;
  float fieldOfView = 60;
};

}  // namespace engine
