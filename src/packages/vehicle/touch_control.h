#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/reflection.h"

namespace vehicle {

// One of the driving package's on-screen controls: while a finger or the
// mouse holds it, it drives its input ("throttle", "brake", "left", "right",
// "accelerator" for the pedal). Several are held at once with several fingers.
class TouchControl : public engine::Behaviour {
  ENGINE_COMPONENT(TouchControl)
 public:
  std::string input = "throttle";

  void update() override;
  void onDisable() override;

 private:
  void drive(float amount);
  bool holding_ = false;
};

}  // namespace vehicle
