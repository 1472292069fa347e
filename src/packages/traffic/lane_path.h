#pragma once

#include <vector>

#include "engine/math.h"
#include "packages/traffic/traffic_lane.h"

namespace traffic {

// A lane as its cars see it: a line on the ground through its points, with
// distances along it, a right-hand side and a speed for each stretch.
class LanePath {
 public:
  struct Point {
    engine::Vec3 position;
    float speed = 0;  // m/s on the stretch that ends here
  };
  // Where something lies: metres along the lane from its first point
  // (negative before it, above length() past its end) and metres to its right.
  struct Place {
    float along = 0;
    float right = 0;
  };

  LanePath() = default;
  explicit LanePath(std::vector<Point> points);
  // The lane's children with a LanePoint, in order; inactive ones are left out.
  static LanePath of(const TrafficLane& lane);

  // A lane needs two points to have a way to go.
  bool drivable() const { return points_.size() >= 2; }
  float length() const { return along_.empty() ? 0 : along_.back(); }
  Place locate(engine::Vec3 p) const;
  // Beyond either end the lane goes on straight, as its end stretches point.
  engine::Vec3 pointAt(float along) const;
  // Flat and of unit length.
  engine::Vec3 directionAt(float along) const;
  engine::Vec3 rightAt(float along) const;
  float speedAt(float along) const;

 private:
  std::size_t stretchAt(float along) const;

  std::vector<Point> points_;
  std::vector<float> along_;  // at each point
};

}  // namespace traffic
