/*
 * Turns a lane of a road into child objects that each carry a LanePoint, created once at awake in
 * driving order. Asking the road whether it is ready builds it if need be, so the road need not
 * have awoken before. A missing or refused road, or a bad step, logs a warning and makes no
 * points.
 */
#include "packages/roads/road_lane.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "packages/roads/lane_stations.h"
#include "packages/traffic/traffic_lane.h"

namespace roads {

const engine::ClassInfo& RoadLane::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<RoadLane, engine::Behaviour>("RoadLane")
          .field("road", &RoadLane::road)
          .field("side", &RoadLane::side)
          .field("from", &RoadLane::from)
          .field("to", &RoadLane::to)
          .field("speed", &RoadLane::speed)
          .field("step", &RoadLane::step)
          .build();
  return info;
}

void RoadLane::awake() {
  engine::GameObject& self = object();
  const Road* r = road.tryGet();
  if (!r || !r->ready()) {
    engine::Log::get().warning("RoadLane on " + self.name() + ": its road is missing or refused");
    return;
  }
  if (!(step > 0)) {
    engine::Log::get().warning("RoadLane on " + self.name() + ": step must be above 0");
    return;
  }
  int n = 0;
  for (const LaneStation& s : laneStations(*r, side, from, to, step)) {
    engine::GameObject& p =
        self.world().createObject(self.name() + " point " + std::to_string(n++), &self);
    // Position and speed are set before the child is awakened, so they are already in place when
    // its components awake.
    p.setPosition(s.position);
    p.addComponent<traffic::LanePoint>().speed = speed;
    self.world().awaken(p);
  }
}

}  // namespace roads
