#pragma once

#include "engine/math.h"
#include "platform/gl/view_math.h"

namespace platform {

// Everything about one camera's view that the scene's passes share.
struct SceneView {
  Mat4 viewProj;
  Mat4 viewRotProj;  // without the eye's position: for things at infinity
  Frustum frustum;
  engine::Vec3 eye, right, up, forward;
  float tanHalfY = 0.5f, aspect = 1;
  // Fog starts at fogStart metres and is whole at fogEnd.
  float fogStart = 60, fogEnd = 260;
  engine::Color zenith, horizon, below;
  bool stars = false;
  engine::Vec3 sunDir{0, 1, 0};  // towards the sun
  engine::Color sunColor{1, 1, 1, 1};
  engine::Color ambient{0.3f, 0.3f, 0.3f, 1};
};

}  // namespace platform
