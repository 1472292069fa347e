/*
 * Measures objects in a lane's own coordinates, metres along and to the right, and compares them
 * there to find what a car has to keep clear of. The car's footprint must come from the same lane
 * as the one passed in, since places on different lanes don't compare.
 */
#include "packages/traffic/lane_hazards.h"

#include <algorithm>
#include <cmath>

#include "engine/components/box_collider.h"
#include "engine/components/rigidbody.h"

namespace traffic {

namespace {

// Room kept beside a car that passes another in the next lane.
constexpr float kSideClearance = 0.4f;

float dot(engine::Vec3 a, engine::Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

}  // namespace

Footprint footprintOn(const LanePath& lane, const engine::GameObject& o) {
  Footprint f;
  engine::Quat r = o.rotation();
  const engine::BoxCollider* box = o.getComponent<engine::BoxCollider>().tryGet();
  // The collider's centre is an offset in the object's own axes, so it is turned with the object
  // first.
  engine::Vec3 middle = o.position() + (box ? r.rotate(box->center) : engine::Vec3{});
  f.place = lane.locate(middle);
  if (!box) return f;
  engine::Vec3 along = lane.directionAt(f.place.along), across = lane.rightAt(f.place.along);
  // The box's half-size seen along a direction on the ground.
  auto reach = [&](engine::Vec3 d) {
    // Sums each box axis's share in the direction d: a box 2 wide and 4 long standing square
    // across the lane gets halfLength 1 and halfWidth 2.
    return (std::abs(dot(r.rotate({1, 0, 0}), d)) * box->size.x +
            std::abs(dot(r.rotate({0, 1, 0}), d)) * box->size.y +
            std::abs(dot(r.rotate({0, 0, 1}), d)) * box->size.z) *
           0.5f;
  };
  f.halfLength = reach(along);
  f.halfWidth = reach(across);
  return f;
}

bool inWay(const LanePath::Place& p, const Footprint& car) {
  return std::abs(p.right - car.place.right) < car.halfWidth + kSideClearance;
}

Hazard nearestAhead(const LanePath& lane, const Footprint& car,
                    const std::vector<const engine::GameObject*>& others) {
  Hazard h;
  float nose = car.place.along + car.halfLength;
  for (const engine::GameObject* o : others) {
    Footprint f = footprintOn(lane, *o);
    // Middles are compared, so a car that turns up in its own list is skipped here as well.
    if (f.place.along <= car.place.along) continue;  // behind it, or beside it
    if (std::abs(f.place.right - car.place.right) >= car.halfWidth + f.halfWidth + kSideClearance)
      continue;
    // Nose at 12, other middle at 20 with half-length 3: the gap is 5. Boxes that already overlap
    // lengthwise give 0, not a negative gap.
    float gap = std::max(f.place.along - f.halfLength - nose, 0.0f);
    if (gap >= h.gap) continue;
    h.gap = gap;
    h.speed = 0;
    if (const engine::Rigidbody* b = o->getComponent<engine::Rigidbody>().tryGet())
      h.speed = dot(b->velocity, lane.directionAt(f.place.along));
  }
  return h;
}

}  // namespace traffic
