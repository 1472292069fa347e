#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "packages/vehicle/distance_label.h"
#include "packages/vehicle/route_guide.h"

namespace {

using vehicle::RouteGuide;
using vehicle::Waypoint;

// A route of points every 10 m along +z from the origin, stopping where asked.
std::vector<Waypoint> straight(int points, std::vector<int> stops) {
  std::vector<Waypoint> r;
  for (int i = 0; i < points; ++i) {
    bool stop = false;
    for (int s : stops) stop = stop || s == i;
    r.push_back({{0, 0, 10.0f * i}, 40, stop});
  }
  return r;
}

TEST(DistanceLabel, ReadsAsADriverWouldAtAGlance) {
  struct Case {
    float metres;
    const char* shown;
  } cases[] = {
      {0, "0 m"},
      {0.4f, "0 m"},
      {8.4f, "8 m"},
      {8.6f, "9 m"},
      {99.4f, "99 m"},
      {99.6f, "100 m"},
      {243, "240 m"},
      {246, "250 m"},
      {999, "1,000 m"},
      {1244, "1,240 m"},
      {12345, "12,350 m"},
      {-5, "0 m"},
      {std::numeric_limits<float>::quiet_NaN(), "0 m"},
      {std::numeric_limits<float>::infinity(), "10,000,000 m"},
  };
  for (const Case& c : cases) EXPECT_EQ(vehicle::distanceLabel(c.metres), c.shown) << c.metres;
}

TEST(RouteGuide, MeasuresAlongTheRoadNotAcrossIt) {
  // Out 100 m along +z, across 20 m, and back: the stop at the end is 20 m
  // away across, but 220 m along the road.
  std::vector<Waypoint> r;
  for (int i = 0; i <= 10; ++i) r.push_back({{0, 0, 10.0f * i}, 40, false});
  for (int i = 10; i >= 0; --i) r.push_back({{20, 0, 10.0f * i}, 40, i == 0});
  RouteGuide g;
  g.build(r);
  g.update({0.5f, 0, 0}, false);
  EXPECT_NEAR(g.along(), 0, 0.01f);
  EXPECT_NEAR(g.toNext(), 220, 0.01f);
  // Driving up the first leg, the other leg 20 m across never catches it.
  for (float z = 0; z <= 95; z += 5) {
    g.update({4, 0, z}, false);
    EXPECT_NEAR(g.along(), z, 0.01f) << z;
  }
}

TEST(RouteGuide, PassingAStopMovesOnToTheNext) {
  RouteGuide g;
  g.build(straight(11, {3, 7}));
  g.update({0, 0, 5}, false);
  EXPECT_EQ(g.nextIndex(), 0u);
  EXPECT_NEAR(g.toNext(), 25, 0.01f);
  g.update({0, 0, 30.5f}, false);  // just at it: still the one ahead
  EXPECT_EQ(g.nextIndex(), 0u);
  g.update({0, 0, 32}, false);
  EXPECT_EQ(g.nextIndex(), 1u);
  EXPECT_NEAR(g.toNext(), 38, 0.01f);
  // The route's end is the last stop; overshot, it is there, 0 m away.
  g.update({0, 0, 75}, false);
  EXPECT_EQ(g.nextIndex(), 2u);
  EXPECT_NEAR(g.nextAt(), 100, 0.01f);
  g.update({0, 0, 110}, false);
  EXPECT_TRUE(g.hasNext());
  EXPECT_NEAR(g.toNext(), 0, 0.01f);
}

TEST(RouteGuide, AHoldNearAStopCountsAsBeingThere) {
  RouteGuide g;
  g.build(straight(11, {5}));
  // Held 6 m short of the stop (its volume stopped the bus there), then let go.
  g.update({0, 0, 44}, true);
  EXPECT_EQ(g.nextIndex(), 0u);
  g.update({0, 0, 44}, false);
  EXPECT_EQ(g.nextIndex(), 1u);
  // A hold far from any stop (a pause, a gate elsewhere) moves nothing on.
  RouteGuide far;
  far.build(straight(11, {5}));
  far.update({0, 0, 20}, true);
  far.update({0, 0, 20}, false);
  EXPECT_EQ(far.nextIndex(), 0u);
}

TEST(RouteGuide, PointsAndHeadingsFollowTheRoute) {
  std::vector<Waypoint> r = {{{0, 0, 0}}, {{0, 2, 10}}, {{10, 2, 10}}};
  RouteGuide g;
  g.build(r);
  EXPECT_NEAR(g.pointAt(5).z, 5, 1e-4f);
  EXPECT_NEAR(g.pointAt(5).y, 1, 1e-4f);
  EXPECT_NEAR(g.pointAt(15).x, 5, 1e-4f);
  EXPECT_NEAR(g.pointAt(-3).z, 0, 1e-4f);
  EXPECT_NEAR(g.pointAt(99).x, 10, 1e-4f);
  engine::Vec3 h = g.headingAt(2, 1);
  EXPECT_NEAR(h.z, 1, 1e-4f);
  h = g.headingAt(10, 2);  // through the corner: half way round
  EXPECT_NEAR(h.x, std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(h.z, std::sqrt(0.5f), 1e-3f);
  RouteGuide none;
  none.build({});
  EXPECT_TRUE(none.empty());
  none.update({1, 2, 3}, false);
  EXPECT_FALSE(none.hasNext());
}

}  // namespace
