/*
 * Polls the chosen controller type on every update and switches the layout's objects to match,
 * touching only those whose active state is wrong.
 */
#include "packages/vehicle/controller_layout.h"

#include "packages/vehicle/controls.h"

namespace vehicle {

const engine::ClassInfo& ControllerLayout::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<ControllerLayout, engine::Behaviour>("ControllerLayout")
          .field("arrows", &ControllerLayout::arrows)
          .field("wheel", &ControllerLayout::wheel)
          .field("toArrows", &ControllerLayout::toArrows)
          .field("toWheel", &ControllerLayout::toWheel)
          .build();
  return info;
}

void ControllerLayout::update() {
  bool useWheel = Controls::controllerType == Controls::kSteeringWheel;
  // The arrows are wrong when their state equals useWheel: active with the wheel chosen, or hidden
  // without it.
  if (arrows->activeSelf() == useWheel) arrows->setActive(!useWheel);
  if (wheel->activeSelf() != useWheel) wheel->setActive(useWheel);
  // tryGet lets a button that is not set be skipped.
  auto show = [](const engine::Ref<engine::GameObject>& choice, bool shown) {
    if (engine::GameObject* o = choice.tryGet(); o && o->activeSelf() != shown) o->setActive(shown);
  };
  show(toArrows, useWheel);
  show(toWheel, !useWheel);
}

}  // namespace vehicle
