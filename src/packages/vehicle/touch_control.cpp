#include "packages/vehicle/touch_control.h"

#include "engine/runtime.h"

namespace vehicle {

const engine::ClassInfo& TouchControl::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<TouchControl, engine::Behaviour>("TouchControl")
          .field("input", &TouchControl::input)
          .build();
  return info;
}

void TouchControl::drive(float amount) {
  engine::DriveAxes& t = engine::input().touch;
  if (input == "throttle")
    t.throttle = amount;
  else if (input == "brake")
    t.brake = amount;
  else if (input == "left")
    t.steer = -amount;
  else if (input == "right")
    t.steer = amount;
  else if (input == "accelerator")
    t.accelerator = amount;
}

void TouchControl::update() {
  bool now = engine::Runtime::get().ui().held(object());
  // Only a change is written, so that the left and right arrows share the
  // steering without undoing each other every frame.
  if (now != holding_) {
    holding_ = now;
    drive(now ? 1.0f : 0.0f);
  }
}

void TouchControl::onDisable() {
  // A control that goes away while held lets go.
  if (holding_) drive(0);
  holding_ = false;
}

}  // namespace vehicle
