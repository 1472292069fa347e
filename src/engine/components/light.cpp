#include "engine/components/light.h"

namespace engine {

const ClassInfo& Light::staticClass() {
  static const ClassInfo info = ClassBuilder<Light, Component>("Light")
                                    .field("enabled", &Light::enabled)
                                    .field("intensity", &Light::intensity)
                                    .field("color", &Light::color)
                                    .build();
  return info;
}

}  // namespace engine
