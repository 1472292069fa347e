/*
 * Builds a route at awake as RoutePoint children along one side of a road. Children already there
 * are measured against the road, each listed stop gets a new point, and lane stations fill in
 * where neither is close. Every entry carries a key that rises in driving order; the gathered list
 * is sorted by it and reattached to the route in that order.
 */
#include "packages/roads/road_route.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "packages/roads/lane_stations.h"
#include "packages/vehicle/route.h"

namespace roads {

namespace {

// A written point closer than this to a made one takes its place.
constexpr float kMergeGap = 5;
// Slowing starts this far before a bend.
constexpr float kLookAhead = 30;
constexpr float kSlowest = 15;  // km/h

// A child of the route with where it falls in driving order.
struct Placed {
  // Metres along the road times the side's sign, so keys rise even where the lane runs against the
  // road: 300 m then 200 m become -300 then -200.
  float key;  // metres driven
  int order;  // ties keep the scene's order
  engine::Ref<engine::GameObject> object;
};

}  // namespace

const engine::ClassInfo& RoadRoute::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<RoadRoute, engine::Behaviour>("RoadRoute")
          .field("road", &RoadRoute::road)
          .field("side", &RoadRoute::side)
          .field("from", &RoadRoute::from)
          .field("to", &RoadRoute::to)
          .field("speed", &RoadRoute::speed)
          .field("step", &RoadRoute::step)
          .field("grip", &RoadRoute::grip)
          .field("stops", &RoadRoute::stops)
          .field("stopSpeed", &RoadRoute::stopSpeed)
          .build();
  return info;
}

void RoadRoute::awake() {
  engine::GameObject& self = object();
  const Road* r = road.tryGet();
  if (!r || !r->ready()) {
    engine::Log::get().warning("RoadRoute on " + self.name() + ": its road is missing or refused");
    return;
  }
  // Written as a negation so that NaN is refused along with zero and negative steps.
  if (!(step > 0)) {
    engine::Log::get().warning("RoadRoute on " + self.name() + ": step must be above 0");
    return;
  }
  float sign = side < 0 ? -1.0f : 1.0f;
  std::vector<Placed> placed;
  std::vector<float> written;
  int order = 0;
  // Children without a RoutePoint stay first, as they were.
  for (int i = 0; i < self.childCount(); ++i) {
    engine::GameObject& c = self.child(i);
    // A RoutePoint for which the road finds no nearest place keeps this key too. It sorts to the
    // front, and being infinitely far from every station it displaces none.
    float key = -std::numeric_limits<float>::infinity();
    if (c.getComponent<vehicle::RoutePoint>().valid()) {
      engine::Vec3 p = c.position();
      if (auto n = r->nearest(p.x, p.z)) key = n->along * sign;
      written.push_back(key);
    }
    placed.push_back({key, order++, c.self()});
  }

  // A point of the route made here, at its place in driving order.
  auto make = [&](const char* kind, engine::Vec3 at, float kmh, bool stop, float key) {
    // The number in the name runs on from the existing children: with four of them, the first
    // point made ends in 4.
    engine::GameObject& p =
        self.world().createObject(self.name() + " " + kind + " " + std::to_string(order), &self);
    p.setPosition(at);
    auto& point = p.addComponent<vehicle::RoutePoint>();
    point.speed = kmh;
    point.stop = stop;
    self.world().awaken(p);
    placed.push_back({key, order++, p.self()});
  };
  // Stops go in before the stations, because a station is dropped only for points already in
  // written.
  for (float at : stops.items()) {
    make("stop", r->pointAt(at) + r->rightAt(at) * r->laneOffset(side), std::min(stopSpeed, speed),
         true, at * sign);
    written.push_back(at * sign);
  }

  for (const LaneStation& s : laneStations(*r, side, from, to, step)) {
    float key = s.along * sign;
    bool taken = std::any_of(written.begin(), written.end(),
                             [&](float w) { return std::fabs(w - key) < kMergeGap; });
    if (taken) continue;
    // With side negative, ahead lies at a smaller distance along the road, hence the min and max
    // that put the range in rising order.
    float ahead = s.along + sign * kLookAhead;
    float k = r->curvatureOver(std::min(s.along, ahead), std::max(s.along, ahead));
    // From v * v * k = grip, turned into km/h: grip 2 and curvature 0.02 (a 50 m radius) give 10
    // m/s, or 36 km/h. A straight has no such limit and would divide by zero.
    float bend = k > 0 ? std::sqrt(grip / k) * 3.6f : speed;
    // The floor is itself capped by speed, so a route set to 10 km/h stays at 10 instead of being
    // raised to 15.
    make("point", s.position, std::max(std::min(bend, speed), std::min(kSlowest, speed)), false,
         key);
  }

  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.key < b.key; });
  for (const Placed& p : placed) p.object->setParent(self.self());
}

}  // namespace roads
