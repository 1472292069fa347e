#pragma once

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/reflection.h"

namespace vehicle {

// Shows the on-screen steering the player chose: the arrows or the wheel,
// following the driving package's controller type wherever it is changed;
// and, of the two buttons that choose them (sharing one place), the one for
// the steering the player does not have.
class ControllerLayout : public engine::Behaviour {
  ENGINE_COMPONENT(ControllerLayout)
 public:
  engine::Ref<engine::GameObject> arrows{"ControllerLayout.arrows"};
  engine::Ref<engine::GameObject> wheel{"ControllerLayout.wheel"};
  // The buttons that choose each; a layout may have none.
  engine::Ref<engine::GameObject> toArrows;
  engine::Ref<engine::GameObject> toWheel;

  void update() override;
};

}  // namespace vehicle
