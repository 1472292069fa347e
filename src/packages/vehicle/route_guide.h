#pragma once

#include <cstddef>
#include <vector>

#include "engine/math.h"
#include "packages/vehicle/autopilot.h"

namespace vehicle {

// Follows a vehicle along a level's route to the next place the route stops
// at: how far it has come in metres driven, which stop is next and how far
// off along the road, and the way there, for a driver's guidance.
class RouteGuide {
 public:
  // The route's points in driving order; its end counts as a stop too.
  void build(const std::vector<Waypoint>& points);
  bool empty() const { return at_.size() < 2; }

  // Where the vehicle is now, and whether the game holds it still. A stop is
  // passed once the vehicle is beyond it, or once the game has held it near
  // the stop and let it go (a stop's volume may hold it a few metres short).
  void update(engine::Vec3 position, bool held);

  float along() const { return along_; }
  // Whether update() has placed the vehicle on the route yet.
  bool located() const { return located_; }
  // The next stop's place in metres along the route; false when none is left.
  bool hasNext() const { return next_ < stops_.size(); }
  std::size_t nextIndex() const { return next_; }
  float nextAt() const { return hasNext() ? stops_[next_] : length(); }
  float toNext() const;
  float length() const { return at_.empty() ? 0 : at_.back(); }

  // The route's point that many metres along (clamped to its ends), and its
  // heading there on the ground plane, averaged over span either side so
  // that it turns smoothly through the route's corners.
  engine::Vec3 pointAt(float s) const;
  engine::Vec3 headingAt(float s, float span) const;

 private:
  // The metres along of the route's point nearest p on the ground plane,
  // over segments first..last; its squared distance in best.
  float nearest(engine::Vec3 p, std::size_t first, std::size_t last, float& best,
                std::size_t& segment) const;

  std::vector<engine::Vec3> points_;
  std::vector<float> at_;     // metres along of each point
  std::vector<float> stops_;  // metres along of each stop, in order
  float along_ = 0;
  std::size_t segment_ = 0;
  bool located_ = false;
  std::size_t next_ = 0;
  bool heldNear_ = false;
};

}  // namespace vehicle
