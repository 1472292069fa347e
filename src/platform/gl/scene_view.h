#pragma once

#include <vector>

#include "engine/math.h"
#include "platform/gl/view_math.h"

namespace platform {

// Where a headlamp's light can fall: its reach ahead of the lamp.
struct LampReach {
  engine::Vec3 position, direction;
  float range = 0;
  // Whether any of a sphere lies within range and not wholly behind the lamp.
  bool reaches(engine::Vec3 centre, float radius) const {
    engine::Vec3 d = centre - position;
    if (d.length() > range + radius) return false;
    return d.x * direction.x + d.y * direction.y + d.z * direction.z > -radius;
  }
};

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
  // A cloud deck over the whole sky (rain): its light and dark, and no sun
  // to be seen through it.
  float clouds = 0;
  engine::Color cloudLight, cloudShade;
  engine::Vec3 sunDir{0, 1, 0};  // towards the sun
  engine::Color sunColor{1, 1, 1, 1};
  engine::Color ambient{0.3f, 0.3f, 0.3f, 1};
  // The headlamps lit this frame: only what they reach pays for them.
  std::vector<LampReach> lamps;
  bool lit(engine::Vec3 centre, float radius) const {
    for (const LampReach& l : lamps)
      if (l.reaches(centre, radius)) return true;
    return false;
  }
};

}  // namespace platform
