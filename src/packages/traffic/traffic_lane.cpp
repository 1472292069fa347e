/*
 * Registers the lane components for reflection; a point exposes its speed, while a lane has no
 * fields because its children carry the data.
 */
#include "packages/traffic/traffic_lane.h"

namespace traffic {

const engine::ClassInfo& LanePoint::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<LanePoint, engine::Component>("LanePoint")
          .field("speed", &LanePoint::speed)
          .build();
  return info;
}

const engine::ClassInfo& TrafficLane::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<TrafficLane, engine::Component>("TrafficLane").build();
  return info;
}

}  // namespace traffic
