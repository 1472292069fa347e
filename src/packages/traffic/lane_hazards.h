#pragma once

#include <limits>
#include <vector>

#include "engine/object.h"
#include "packages/traffic/lane_path.h"

namespace traffic {

// Where an object's box stands on a lane: its middle, and how far the box
// reaches along the lane and across it.
struct Footprint {
  LanePath::Place place;
  float halfLength = 0;
  float halfWidth = 0;
};

// The nearest thing in a car's way.
struct Hazard {
  float gap = std::numeric_limits<float>::infinity();  // metres from the car's nose
  float speed = 0;                                     // m/s along the lane
};

// An object without a box collider takes no room.
Footprint footprintOn(const LanePath& lane, const engine::GameObject& o);

// The nearest of the others that is ahead of the car and overlaps its side
// of the road: what it has to keep its distance from.
Hazard nearestAhead(const LanePath& lane, const Footprint& car,
                    const std::vector<const engine::GameObject*>& others);

// Whether a point (a barrier's pole, say) lies across the car's way.
bool inWay(const LanePath::Place& p, const Footprint& car);

}  // namespace traffic
