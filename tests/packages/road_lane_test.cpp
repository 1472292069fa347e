/*
 * Checks the points that roads::RoadLane and roads::RoadRoute generate along a road. Each test
 * builds a road, adds the component to an object that is not yet live, sets its fields and then
 * awakens it, which is when the points appear as children. Each child is mapped back onto the road
 * with nearest(), which gives its distance along the road and its offset from the middle, so the
 * checks work in bends as well as on straights.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "packages/roads/road_lane.h"
#include "packages/roads/road_route.h"
#include "packages/traffic/lane_path.h"
#include "packages/vehicle/route.h"
#include "road_fixtures.h"

namespace roadtest {
namespace {

using engine::GameObject;
using engine::Vec3;

// A straight, a quarter bend of 40 m radius to the right, and a straight.
roads::Road& bendyRoad(enginetest::TestEngine& e) {
  // The bend turns about (40, 100): its middle point is 40 - 28.3 = 11.7 across and 100 + 28.3 =
  // 128.3 along. It covers about 63 m, from 100 to 163 m along the road.
  return makeRoad(e, "Bendy",
                  {{0, 0, 0}, {0, 0, 100}, {11.7f, 0, 128.3f}, {40, 0, 140}, {140, 0, 140}});
}

TEST(RoadLane, PointsRunDownTheMiddleOfEachLaneInDrivingOrder) {
  enginetest::TestEngine e;
  roads::Road& road = bendyRoad(e);
  for (int side : {1, -1}) {
    GameObject& o = e.spawn("Lane", nullptr, false);
    o.addComponent<traffic::TrafficLane>();
    auto& lane = o.addComponent<roads::RoadLane>();
    lane.road = engine::refTo(road);
    lane.side = side;
    lane.from = 20;
    lane.to = 200;
    lane.speed = 50;
    e.rt.world().awaken(o);
    // What a traffic driver reads at its start.
    traffic::LanePath path = traffic::LanePath::of(o.component<traffic::TrafficLane>());
    ASSERT_TRUE(path.drivable());
    float last = side > 0 ? 0 : 1e9f;
    for (int i = 0; i < o.childCount(); ++i) {
      Vec3 p = o.child(i).position();
      auto n = road.nearest(p.x, p.z);
      ASSERT_TRUE(n);
      // A quarter of the default 8 m width, to the right for side 1 and to the left for -1.
      EXPECT_NEAR(n->offset, 2.0f * float(side), 0.05) << "point " << i;
      EXPECT_EQ(o.child(i).component<traffic::LanePoint>().speed, 50);
      if (i > 0) {
        // Multiplying by the side makes a step in driving order positive both ways: from 200 to
        // 190 on side -1 is -10 x -1 = 10. The first point has none before it to compare with.
        EXPECT_GT((n->along - last) * float(side), 8);
        EXPECT_LE(std::fabs(n->along - last), 10.2);
      }
      last = n->along;
    }
    auto first = road.nearest(o.child(0).position().x, o.child(0).position().z);
    // The left lane is driven the other way, so it starts at `to` and not at `from`.
    EXPECT_NEAR(first->along, side > 0 ? 20 : 200, 0.1);
  }
}

// Adds a stop written by hand, as a child of a route that is not live yet, so that it is already
// there when RoadRoute builds its points.
GameObject& routeStop(enginetest::TestEngine& e, GameObject& route, const char* name, Vec3 at) {
  GameObject& s = e.spawn(name, &route, false);
  s.setPosition(at);
  auto& p = s.addComponent<vehicle::RoutePoint>();
  p.stop = true;
  p.speed = 0;
  return s;
}

TEST(RoadRoute, MergesTheWrittenStopsInDrivingOrderAndSlowsInTheBend) {
  enginetest::TestEngine e;
  roads::Road& road = bendyRoad(e);
  GameObject& o = e.spawn("Route", nullptr, false);
  o.addComponent<vehicle::Route>();
  // Written out of order: the finish first, then a bus stop.
  routeStop(e, o, "Finish", {118, 0, 138});
  routeStop(e, o, "BusStop", {2, 0, 51});
  auto& route = o.addComponent<roads::RoadRoute>();
  route.road = engine::refTo(road);
  route.speed = 60;
  e.rt.world().awaken(o);

  std::vector<std::string> names;
  // Starting values that the first point found will replace: -1 also lets a point at distance 0
  // pass the order check.
  float last = -1, slowest = 1e9f, straight = 0;
  for (int i = 0; i < o.childCount(); ++i) {
    GameObject& c = o.child(i);
    Vec3 p = c.position();
    auto n = road.nearest(p.x, p.z);
    ASSERT_TRUE(n);
    EXPECT_GE(n->along, last) << c.name();
    last = n->along;
    const auto& point = c.component<vehicle::RoutePoint>();
    // Stops are gathered by name and left out of the speed and lane checks, which concern the
    // generated points.
    if (point.stop) {
      names.push_back(c.name());
      continue;
    }
    // This window lies inside the bend, and the next one lies well before it, where the full 60
    // should hold.
    if (n->along > 105 && n->along < 150) slowest = std::min(slowest, point.speed);
    if (n->along > 20 && n->along < 50) straight = std::max(straight, point.speed);
    EXPECT_NEAR(n->offset, 2, 0.05);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"BusStop", "Finish"}));
  EXPECT_EQ(straight, 60);
  // About sqrt(2 m/s^2 x 40 m) in the bend.
  EXPECT_LT(slowest, 40);
  // That is 8.9 m/s or about 32 km/h, between the two limits.
  EXPECT_GE(slowest, 15);
}

TEST(RoadRoute, DrivenBackOnTheLeftLaneTheOrderReverses) {
  enginetest::TestEngine e;
  roads::Road& road = makeRoad(e, "Straight", {{0, 0, 0}, {0, 0, 100}});
  GameObject& o = e.spawn("Route", nullptr, false);
  o.addComponent<vehicle::Route>();
  routeStop(e, o, "Near", {0, 0, 30});
  routeStop(e, o, "Far", {0, 0, 70});
  auto& route = o.addComponent<roads::RoadRoute>();
  route.road = engine::refTo(road);
  route.side = -1;
  e.rt.world().awaken(o);
  std::vector<std::string> stops;
  for (int i = 0; i < o.childCount(); ++i)
    if (o.child(i).component<vehicle::RoutePoint>().stop) stops.push_back(o.child(i).name());
  EXPECT_EQ(stops, (std::vector<std::string>{"Far", "Near"}));
  // Driving back begins at the far end of the road, 2 m to the negative side of its middle.
  EXPECT_NEAR(o.child(0).position().z, 100, 0.01);
  EXPECT_NEAR(o.child(0).position().x, -2, 0.01);
}

TEST(RoadLane, WithoutARoadWarnsAndMakesNothing) {
  enginetest::TestEngine e;
  GameObject& o = e.spawn("Lost", nullptr, false);
  o.addComponent<traffic::TrafficLane>();
  o.addComponent<roads::RoadLane>();
  e.rt.world().awaken(o);
  EXPECT_EQ(o.childCount(), 0);
  // Awakening must survive the unset road: it leaves no children and logs a message naming the
  // object.
  EXPECT_TRUE(engine::Log::get().contains("RoadLane on Lost: its road is missing"));
}

}  // namespace
}  // namespace roadtest
