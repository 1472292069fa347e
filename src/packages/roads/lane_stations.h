#pragma once

#include <vector>

#include "engine/math.h"
#include "packages/roads/road.h"

namespace roads {

// A place in the middle of one of a road's lanes, in driving order.
struct LaneStation {
  float along = 0;  // metres along the road
  engine::Vec3 position;
};

// Evenly spaced places, about `step` apart, down the middle of the lane on
// `side` (1: the right-hand lane driving the road's way, -1: the other lane,
// driven back), between `from` and `to` metres along; `to` at or below 0
// means the road's end. The first and last lie on from and to.
std::vector<LaneStation> laneStations(const Road& road, int side, float from, float to, float step);

}  // namespace roads
