#pragma once

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/reflection.h"

namespace vehicle {

// Shows the on-screen steering the player chose: the arrows or the wheel,
// following the driving package's controller type wherever it is changed.
class ControllerLayout : public engine::Behaviour {
  ENGINE_COMPONENT(ControllerLayout)
 public:
  engine::Ref<engine::GameObject> arrows{"ControllerLayout.arrows"};
  engine::Ref<engine::GameObject> wheel{"ControllerLayout.wheel"};

  void update() override;
};

}  // namespace vehicle
