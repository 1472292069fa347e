#include "packages/roads/on_road.h"

#include <cmath>

namespace roads {

const engine::ClassInfo& OnRoad::staticClass() {
  static const engine::ClassInfo info = engine::ClassBuilder<OnRoad, engine::Behaviour>("OnRoad")
                                            .field("road", &OnRoad::road)
                                            .field("at", &OnRoad::at)
                                            .field("side", &OnRoad::side)
                                            .field("height", &OnRoad::height)
                                            .field("turn", &OnRoad::turn)
                                            .field("pitch", &OnRoad::pitch)
                                            .build();
  return info;
}

void OnRoad::awake() {
  const Road& r = *road;
  if (!r.ready()) return;
  engine::Vec3 p = r.pointAt(at) + r.rightAt(at) * side;
  p.y += height;
  engine::Vec3 d = r.directionAt(at);
  float yaw = std::atan2(d.x, d.z) * 57.29578f + turn;
  object().setPosition(p);
  object().setRotation(engine::Quat::fromEulerDegrees({pitch, yaw, 0}));
}

}  // namespace roads
