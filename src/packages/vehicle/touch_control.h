#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/reflection.h"

namespace vehicle {

// One of the driving package's on-screen controls: while a finger or the
// mouse holds it, it drives its input ("throttle", "brake", "left", "right",
// "accelerator" for the pedal, "wheel" for the steering wheel, which steers
// as far as the finger is from its middle). Several are held at once with
// several fingers.
class TouchControl : public engine::Behaviour {
  ENGINE_COMPONENT(TouchControl)
 public:
  std::string input = "throttle";

  void update() override;
  void onDisable() override;

 private:
  void drive(float change);
  // How far right of the wheel's middle the finger is, -1 .. 1 of its half width.
  float wheelTurn(engine::Vec2 finger) const;
  float amount_ = 0;  // what this control adds to its input now
};

}  // namespace vehicle
