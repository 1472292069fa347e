/*
 * Keeps a lane as points plus the running ground distance at each, and converts between world
 * positions and places on the lane. locate projects a position onto the nearest stretch, while the
 * queries by distance pick their stretch through stretchAt. Heights are left out of distances and
 * directions; only pointAt interpolates them.
 */
#include "packages/traffic/lane_path.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/object.h"

namespace traffic {

namespace {

engine::Vec3 flat(engine::Vec3 v) {
  return {v.x, 0, v.z};
}

float dot(engine::Vec3 a, engine::Vec3 b) {
  return a.x * b.x + a.z * b.z;
}

}  // namespace

LanePath::LanePath(std::vector<Point> points) : points_(std::move(points)) {
  float d = 0;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    // Keeps along_ the same size as points_ and never falling; points at one spot on the ground
    // share a distance.
    if (i > 0) d += flat(points_[i].position - points_[i - 1].position).length();
    along_.push_back(d);
  }
}

LanePath LanePath::of(const TrafficLane& lane) {
  std::vector<Point> points;
  const engine::GameObject& o = lane.object();
  for (int i = 0; i < o.childCount(); ++i) {
    const engine::GameObject& c = o.child(i);
    if (!c.activeInHierarchy()) continue;
    if (const LanePoint* p = c.getComponent<LanePoint>().tryGet())
      points.push_back({c.position(), p->speed / 3.6f});
  }
  return LanePath(std::move(points));
}

// Needs at least two points, as callers read point i + 1. The result is held to the end stretches:
// with points at 0, 10 and 25, -5 and 10 give stretch 0, while 10.1 and 99 give 1.
std::size_t LanePath::stretchAt(float along) const {
  // Stretch i runs from point i to point i + 1.
  std::size_t i = 0;
  while (i + 2 < points_.size() && along > along_[i + 1]) ++i;
  return i;
}

LanePath::Place LanePath::locate(engine::Vec3 p) const {
  Place best;
  float nearest = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
    engine::Vec3 a = points_[i].position;
    float len = along_[i + 1] - along_[i];
    // Coinciding points have no direction, and the division below would fail.
    if (len <= 0) continue;
    engine::Vec3 dir = flat(points_[i + 1].position - a) * (1 / len);
    float t = dot(p - a, dir);
    // Only the end stretches reach on past the lane's ends.
    if (i > 0) t = std::max(t, 0.0f);
    if (i + 2 < points_.size()) t = std::min(t, len);
    engine::Vec3 foot = a + dir * t;
    float d = flat(p - foot).length();
    // Strictly less, so on a tie, as at a shared corner, the earlier stretch keeps the place.
    if (d < nearest) {
      nearest = d;
      best.along = along_[i] + t;
      // Positive to the right: a lane heading along +z has +x as its right.
      best.right = dot(p - a, {dir.z, 0, -dir.x});
    }
  }
  return best;
}

engine::Vec3 LanePath::pointAt(float along) const {
  if (points_.empty()) return {};
  if (points_.size() == 1) return points_[0].position;
  std::size_t i = stretchAt(along);
  float len = along_[i + 1] - along_[i];
  // Not clamped, so the end stretches run on: on one from 10 to 25, a distance of 40 gives t = 2.
  float t = len > 0 ? (along - along_[i]) / len : 0;
  return engine::lerp(points_[i].position, points_[i + 1].position, t);
}

engine::Vec3 LanePath::directionAt(float along) const {
  if (points_.size() < 2) return {0, 0, 1};
  std::size_t i = stretchAt(along);
  engine::Vec3 d = flat(points_[i + 1].position - points_[i].position);
  float len = d.length();
  return len > 0 ? d * (1 / len) : engine::Vec3{0, 0, 1};
}

engine::Vec3 LanePath::rightAt(float along) const {
  engine::Vec3 d = directionAt(along);
  return {d.z, 0, -d.x};
}

float LanePath::speedAt(float along) const {
  if (points_.size() < 2) return 0;
  // A point's speed belongs to the stretch ending there, so the first point's is never returned.
  return points_[stretchAt(along) + 1].speed;
}

}  // namespace traffic
