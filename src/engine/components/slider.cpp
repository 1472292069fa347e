/*
 * Holds a slider's value within its limits, with one path that sets it silently and one that moves
 * it as a player would and tells the handler.
 */
#include "engine/components/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"

namespace engine {

const ClassInfo& Slider::staticClass() {
  static const ClassInfo info =
      ClassBuilder<Slider, Component>("Slider")
          .field("minValue", &Slider::minValue)
          .field("maxValue", &Slider::maxValue)
          .field("interactable", &Slider::interactable)
          .field("onChange", &Slider::onChange)
          .property(
              "value", {FieldKind::Float}, [](const Slider& s) { return Value(s.value()); },
              [](Slider& s, const Value& v) { s.setValue(v.as<float>()); })
          .build();
  return info;
}

void Slider::setValue(float v) {
  // std::clamp would pass a NaN through, and slide() would then see a change on every call, as NaN
  // differs even from itself.
  if (std::isnan(v)) return;
  // The limits may be given either way round: with minValue 10 and maxValue 0, a v of 12 becomes
  // 10.
  value_ = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

bool Slider::slide(float v) {
  GameObject* o = gameObject().tryGet();
  if (!interactable || !o || !o->activeInHierarchy()) return false;
  float before = value_;
  setValue(v);
  // Compared after clamping: at a maxValue of 1, sliding from 1 to 1.5 calls nothing, yet still
  // returns true.
  if (value_ != before) onChange.call(Value(value_));
  return true;
}

}  // namespace engine
