/*
 * Reads a point, a right vector and a direction from the road and sets the object's pose from
 * them, afresh at each call, so placing again does not add up.
 */
#include "packages/roads/on_road.h"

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

void OnRoad::place() {
  const Road& r = *road;
  // Leaves the object's pose as it was.
  if (!r.ready()) return;
  engine::Vec3 p = r.pointAt(at) + r.rightAt(at) * side;
  p.y += height;
  // The road's way (flat), then the turn and the tilt asked for.
  object().setPosition(p);
  // The turn and tilt are on the right of the product, so they apply within the road's heading: a
  // turn of 180 faces back down the road.
  object().setRotation(engine::Quat::lookAlong(r.directionAt(at)) *
                       engine::Quat::fromEulerDegrees({pitch, turn, 0}));
}

}  // namespace roads
