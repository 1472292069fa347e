#include "packages/vehicle/route_guide.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vehicle {

namespace {

// Looked for near the last place found, so that a road that doubles back on
// itself nearby never makes the vehicle jump to its other leg; farther than
// this from that stretch (a teleport, a start) the whole route is searched.
constexpr std::size_t kBehind = 4, kAhead = 12;
constexpr float kLost = 25;
// Held this close to a stop counts as being at it.
constexpr float kHeldReach = 12;
// Beyond a stop by this much, it is behind the vehicle.
constexpr float kPassed = 1;

float flatLength(engine::Vec3 v) {
  return std::sqrt(v.x * v.x + v.z * v.z);
}

}  // namespace

void RouteGuide::build(const std::vector<Waypoint>& points) {
  *this = RouteGuide();
  float s = 0;
  for (const Waypoint& w : points) {
    if (!points_.empty()) s += flatLength(w.position - points_.back());
    points_.push_back(w.position);
    at_.push_back(s);
    if (w.stop) stops_.push_back(s);
  }
  if (!points.empty() && !points.back().stop) stops_.push_back(s);
}

float RouteGuide::nearest(engine::Vec3 p, std::size_t first, std::size_t last, float& best,
                          std::size_t& segment) const {
  best = std::numeric_limits<float>::infinity();
  float found = 0;
  for (std::size_t i = first; i < last && i + 1 < points_.size(); ++i) {
    engine::Vec3 a = points_[i], d = points_[i + 1] - a;
    float len2 = d.x * d.x + d.z * d.z;
    float t = len2 > 0 ? ((p.x - a.x) * d.x + (p.z - a.z) * d.z) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    float dx = a.x + d.x * t - p.x, dz = a.z + d.z * t - p.z;
    float dist2 = dx * dx + dz * dz;
    if (dist2 < best) {
      best = dist2;
      segment = i;
      found = at_[i] + (at_[i + 1] - at_[i]) * t;
    }
  }
  return found;
}

void RouteGuide::update(engine::Vec3 position, bool held) {
  if (empty()) return;
  float best = 0;
  std::size_t segment = segment_;
  float s = 0;
  if (located_) {
    std::size_t first = segment_ > kBehind ? segment_ - kBehind : 0;
    s = nearest(position, first, segment_ + kAhead, best, segment);
  }
  if (!located_ || best > kLost * kLost) s = nearest(position, 0, points_.size(), best, segment);
  located_ = true;
  along_ = s;
  segment_ = segment;

  while (next_ < stops_.size() && along_ > stops_[next_] + kPassed) {
    ++next_;
    heldNear_ = false;
  }
  if (!hasNext()) return;
  if (held && std::fabs(stops_[next_] - along_) < kHeldReach) heldNear_ = true;
  if (!held && heldNear_) {
    heldNear_ = false;
    ++next_;
  }
}

float RouteGuide::toNext() const {
  return std::max(nextAt() - along_, 0.0f);
}

engine::Vec3 RouteGuide::pointAt(float s) const {
  if (points_.empty()) return {};
  if (s <= 0) return points_.front();
  if (s >= length()) return points_.back();
  std::size_t i = std::size_t(std::upper_bound(at_.begin(), at_.end(), s) - at_.begin());
  i = std::clamp<std::size_t>(i, 1, at_.size() - 1);
  float span = at_[i] - at_[i - 1];
  return engine::lerp(points_[i - 1], points_[i], span > 0 ? (s - at_[i - 1]) / span : 0);
}

engine::Vec3 RouteGuide::headingAt(float s, float span) const {
  engine::Vec3 d = pointAt(s + span) - pointAt(s - span);
  float l = flatLength(d);
  if (l <= 1e-4f) return {0, 0, 1};
  return {d.x / l, 0, d.z / l};
}

}  // namespace vehicle
