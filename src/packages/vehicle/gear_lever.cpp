#include "packages/vehicle/gear_lever.h"

#include "engine/components/slider.h"
#include "engine/object.h"
#include "engine/runtime.h"

namespace vehicle {

const engine::ClassInfo& GearLever::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<GearLever, engine::Behaviour>("GearLever")
          .field("reverseKey", &GearLever::reverseKey)
          .build();
  return info;
}

void GearLever::start() {
  lastAxis_ = engine::input().gear;
}

void GearLever::update() {
  engine::Slider* slider = object().getComponent<engine::Slider>().tryGet();
  if (!slider) return;
  const engine::Input& in = engine::input();
  // Only a change moves it, so that a finger on the slider keeps it where it
  // put it while the axis rests.
  if (in.gear != lastAxis_) {
    lastAxis_ = in.gear;
    slider->slide(in.gear);
  }
  if (!reverseKey.empty() && in.keyPressed(reverseKey))
    slider->slide(slider->value() > 0.75f ? 0.0f : 1.0f);
}

}  // namespace vehicle
