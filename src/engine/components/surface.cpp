/*
 * Builds the reflection description of a ground surface's grip, rolling resistance and bumps,
 * once, on the first call to staticClass().
 */
#include "engine/components/surface.h"

namespace engine {

const ClassInfo& Surface::staticClass() {
  static const ClassInfo info = ClassBuilder<Surface, Component>("Surface")
                                    .field("grip", &Surface::grip)
                                    .field("rolling", &Surface::rolling)
                                    .field("bumps", &Surface::bumps)
                                    .build();
  return info;
}

}  // namespace engine
