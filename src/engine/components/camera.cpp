/*
 * Registers the camera's enabled flag, depth and field of view in a class record built on the
 * first call and shared by later ones.
 */
#include "engine/components/camera.h"

namespace engine {

const ClassInfo& Camera::staticClass() {
  static const ClassInfo info = ClassBuilder<Camera, Component>("Camera")
                                    .field("enabled", &Camera::enabled)
                                    .field("depth", &Camera::depth)
                                    .field("fieldOfView", &Camera::fieldOfView)
                                    .build();
  return info;
}

}  // namespace engine
