/*
 * Registers an image's fields and keeps its fill amount in range. fill is a property rather than a
 * field, so that writes through reflection pass setFill too.
 */
#include "engine/components/image.h"

#include <algorithm>
#include <cmath>

namespace engine {

const ClassInfo& Image::staticClass() {
  static const ClassInfo info =
      ClassBuilder<Image, Component>("Image")
          .field("color", &Image::color)
          .field("sprite", &Image::sprite)
          .field("shape", &Image::shape)
          .field("radius", &Image::radius)
          .field("fillMethod", &Image::fillMethod)
          .field("takesPresses", &Image::takesPresses)
          .property(
              "fill", {FieldKind::Float}, [](const Image& i) { return Value(i.fill()); },
              [](Image& i, const Value& v) { i.setFill(v.as<float>()); })
          .build();
  return info;
}

void Image::setFill(float f) {
  // NaN compares false with both limits, so it is caught before clamp and becomes 0; 1.7 becomes
  // 1.
  fill_ = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f);
}

}  // namespace engine
