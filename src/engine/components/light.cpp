/*
 * Registers a light's fields in a class record built on first use. type goes in as a plain string,
 * and range and spotAngle are listed whatever it says.
 */
#include "engine/components/light.h"

namespace engine {

const ClassInfo& Light::staticClass() {
  static const ClassInfo info = ClassBuilder<Light, Component>("Light")
                                    .field("enabled", &Light::enabled)
                                    .field("intensity", &Light::intensity)
                                    .field("color", &Light::color)
                                    .field("type", &Light::type)
                                    .field("range", &Light::range)
                                    .field("spotAngle", &Light::spotAngle)
                                    .build();
  return info;
}

}  // namespace engine
