#include "packages/vehicle/touch_control.h"

#include <algorithm>

#include "engine/runtime.h"

namespace vehicle {

const engine::ClassInfo& TouchControl::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<TouchControl, engine::Behaviour>("TouchControl")
          .field("input", &TouchControl::input)
          .build();
  return info;
}

void TouchControl::drive(float change) {
  // Each control adds its own share, so that both arrows held at once cancel
  // out and letting go of one leaves the other's.
  engine::DriveAxes& t = engine::input().touch;
  if (input == "throttle")
    t.throttle += change;
  else if (input == "brake")
    t.brake += change;
  else if (input == "left")
    t.steer -= change;
  else if (input == "right" || input == "wheel")
    t.steer += change;
  else if (input == "accelerator")
    t.accelerator += change;
}

float TouchControl::wheelTurn(engine::Vec2 finger) const {
  const engine::UiNode* n = engine::Runtime::get().ui().layout().find(object());
  if (!n || n->rect.w <= 0) return 0;
  float half = n->rect.w * 0.5f;
  return std::clamp((finger.x - n->rect.center().x) / half, -1.0f, 1.0f);
}

void TouchControl::update() {
  engine::Vec2 finger;
  bool now = engine::Runtime::get().ui().held(object(), &finger);
  float amount = !now ? 0.0f : input == "wheel" ? wheelTurn(finger) : 1.0f;
  if (amount != amount_) drive(amount - amount_);
  amount_ = amount;
}

void TouchControl::onDisable() {
  // A control that goes away while held lets go.
  drive(-amount_);
  amount_ = 0;
}

}  // namespace vehicle
