/*
 * Cuts a stretch of road into equal steps and returns a world position for each, shifted sideways
 * from the centre line by the road's lane offset. The stretch is first clamped to the road and put
 * in ascending order, and side alone decides which end comes first.
 */
#include "packages/roads/lane_stations.h"

#include <algorithm>
#include <cmath>

namespace roads {

namespace {

// No lane has more places than this, however small its step.
constexpr int kMaxStations = 10000;

void span(const Road& road, float& from, float& to) {
  float length = road.length();
  if (to <= 0) to = length;
  from = std::clamp(from, 0.0f, length);
  to = std::clamp(to, 0.0f, length);
  if (from > to) std::swap(from, to);
}

}  // namespace

std::vector<LaneStation> laneStations(const Road& road, int side, float from, float to,
                                      float step) {
  std::vector<LaneStation> out;
  if (!road.ready() || !(step > 0)) return out;
  span(road, from, to);
  // Rounding up keeps the gaps no wider than step until the cap applies: 95 m at step 10 gives 10
  // gaps of 9.5 m, so 11 places.
  int count = std::clamp(int(std::ceil((to - from) / step)), 1, kMaxStations);
  float offset = road.laneOffset(side < 0 ? -1 : 1);
  for (int i = 0; i <= count; ++i) {
    float t = float(i) / float(count);
    float along = side < 0 ? to + (from - to) * t : from + (to - from) * t;
    out.push_back({along, road.pointAt(along) + road.rightAt(along) * offset});
  }
  return out;
}

}  // namespace roads
