#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "packages/roads/road.h"
#include "packages/roads/road_math.h"
#include "road_fixtures.h"

namespace roadtest {
namespace {

using engine::Vec3;

TEST(Road, StraightRoadIsFlatAtItsHeightAndFacesUp) {
  enginetest::TestEngine e;
  roads::Road& road = makeRoad(e, "Straight", {{0, 3, 0}, {0, 3, 60}, {0, 3, 120}});
  ASSERT_TRUE(road.ready());
  EXPECT_NEAR(road.length(), 120, 0.01);
  const engine::GeneratedMesh& mesh = meshOf(road);
  // Asphalt and verges lie at the road's height; only skirts go below it.
  const engine::Geometry& asphalt = *mesh.parts.front().geometry;
  for (const auto& v : asphalt.vertices) {
    EXPECT_NEAR(v.position.y, 3, 1e-4);
    EXPECT_NEAR(v.normal.y, 1, 1e-4);
    // Only the two edges carry vertices, so u is exactly 0 or 1 and x is 4 m either side of the
    // middle.
    EXPECT_TRUE(v.uv.x == 0 || v.uv.x == 1);
    // The texture repeats every 8 m of length. The road starts at z = 0 and runs straight, so z
    // doubles as the distance along: z = 60 gives v = 7.5.
    EXPECT_NEAR(v.uv.y, v.position.z / 8, 1e-3);
    EXPECT_NEAR(std::fabs(v.position.x), 4, 1e-4);
  }
  EXPECT_FALSE(mesh.parts.front().metricUv);
  const engine::Geometry& collider = *mesh.collider;
  // A flat collider at 3 also shows that the skirts, which hang lower, are left out of it.
  for (const auto& v : collider.vertices) EXPECT_NEAR(v.position.y, 3, 1e-4);
  for (std::size_t t = 0; t < collider.indices.size() / 3; ++t)
    EXPECT_GT(faceOf(collider, t).y, 0) << "triangle " << t;
  // The skirts reach 1.5 m down past the verges' edges.
  float lowest = 1e9f, widest = 0;
  for (const auto& part : mesh.parts)
    for (const auto& v : part.geometry->vertices) {
      lowest = std::min(lowest, v.position.y);
      widest = std::max(widest, std::fabs(v.position.x));
    }
  // Road height 3 less the 1.5 m drop leaves 1.5.
  EXPECT_NEAR(lowest, 1.5, 1e-4);
  EXPECT_NEAR(widest, 7.5, 1e-4);
}

struct BendCase {
  const char* name;
  float radius;
  bool clamped;
};

// Runs one body for each radius. The clamped flag says whether the road must log that the bend is
// too tight.
class RoadBend : public ::testing::TestWithParam<BendCase> {};

// A half circle of that radius, its points 30 degrees apart.
TEST_P(RoadBend, MeshNeverFoldsOnTheInside) {
  enginetest::TestEngine e;
  const BendCase& c = GetParam();
  engine::GameObject& o = e.spawn("Bend", nullptr, false);
  auto& road = o.addComponent<roads::Road>();
  // Seven points at 0, 30, up to 180 degrees. They must all be in place before awaken below.
  for (int k = 0; k <= 6; ++k) {
    float a = float(k) * 3.14159265f / 6;
    road.points.push_back({c.radius * std::cos(a), 0, c.radius * std::sin(a)});
  }
  e.rt.world().awaken(o);
  ASSERT_TRUE(road.ready());
  const engine::GeneratedMesh& mesh = meshOf(road);
  for (const auto& part : mesh.parts) {
    const engine::Geometry& g = *part.geometry;
    for (std::size_t t = 0; t < g.indices.size() / 3; ++t) {
      Vec3 f = faceOf(g, t);
      // Every face keeps the side its neighbours show: flat faces up, skirts out.
      Vec3 n = g.vertices[g.indices[3 * t]].normal;
      // Zero has to pass here, since a triangle squeezed to a line on the inside has no area and
      // so no direction. Only a negative value means it has turned over.
      EXPECT_GE(roads::dot(f, n), 0) << "triangle " << t;
    }
  }
  // Where the bend is tighter than the half width the inside collapses to a
  // line, but never turns over.
  for (std::size_t t = 0; t < mesh.collider->indices.size() / 3; ++t)
    EXPECT_GE(faceOf(*mesh.collider, t).y, 0);
  // Compared both ways: the bend of radius 60 must stay silent, just as those of 9 and 3 must
  // warn.
  EXPECT_EQ(engine::Log::get().contains("is tighter than the road is wide"), c.clamped);
}

INSTANTIATE_TEST_SUITE_P(Road, RoadBend,
                         ::testing::Values(BendCase{"Gentle", 60, false},
                                           BendCase{"Hairpin", 9, true},
                                           BendCase{"TighterThanHalfWidth", 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Road, NearestPointGivesDistanceOffsetAndHeight) {
  enginetest::TestEngine e;
  // Rising 10 m over 100 m straight along +z; right of that way is +x.
  // Distances along are measured on the slope.
  roads::Road& road = makeRoad(e, "Ramp", {{0, 0, 0}, {0, 10, 100}});
  // Length gained by the climb: sqrt(100² + 10²) / 100 = 1.005, so a point level with z = 50 lies
  // 50.25 m along.
  const float slope = std::sqrt(1.01f);
  struct Case {
    float x, z, along, offset, height;
  } cases[] = {{3, 50, 50, 3, 5}, {-2, 20, 20, -2, 2}, {0, 130, 100, 0, 10}, {1, -5, 0, 1, 0}};
  for (const Case& c : cases) {
    auto n = road.nearest(c.x, c.z);
    ASSERT_TRUE(n);
    EXPECT_NEAR(n->along, c.along * slope, 0.05) << c.x << "," << c.z;
    EXPECT_NEAR(n->offset, c.offset, 0.05) << c.x << "," << c.z;
    EXPECT_NEAR(n->height, c.height, 0.05) << c.x << "," << c.z;
  }
  // The third argument limits the search: 30 m to the side is outside 20 m, so the result is
  // empty.
  EXPECT_FALSE(road.nearest(30, 50, 20));
  EXPECT_NEAR(road.rightAt(40).x, 1, 1e-4);
  // The heading is level even on a slope. Following the climb, z would be 0.995 and miss this
  // tolerance.
  EXPECT_NEAR(road.directionAt(40).z, 1, 1e-4);
}

TEST(Road, QueriesFollowTheRoadObjectsPlace) {
  enginetest::TestEngine e;
  engine::GameObject& o = e.spawn("Moved", nullptr, false);
  o.setPosition({100, 5, 0});
  o.setRotation(engine::Quat::fromEulerDegrees({0, 90, 0}));
  auto& road = o.addComponent<roads::Road>();
  road.points.push_back({0, 0, 0});
  road.points.push_back({0, 0, 50});
  // The object's position and rotation are set before this, and the points stay local to it: local
  // z = 20 becomes world x = 100 + 20.
  e.rt.world().awaken(o);
  // Turned a quarter to the right, the road runs along +x from (100, 5, 0).
  Vec3 p = road.pointAt(20);
  EXPECT_NEAR(p.x, 120, 0.01);
  EXPECT_NEAR(p.y, 5, 0.01);
  auto n = road.nearest(130, 0);
  ASSERT_TRUE(n);
  EXPECT_NEAR(n->along, 30, 0.05);
  EXPECT_NEAR(n->height, 5, 0.01);
}

TEST(Road, SmoothThroughItsPointsAndEvenlySampled) {
  enginetest::TestEngine e;
  roads::Road& road =
      makeRoad(e, "Island", {{0, 1.2f, -300}, {20, 1.5f, -150}, {60, 3, 0}, {40, 8, 200}});
  const auto& s = road.line().samples();
  for (Vec3 p : {Vec3{20, 1.5f, -150}, Vec3{60, 3, 0}}) {
    auto n = road.nearest(p.x, p.z);
    ASSERT_TRUE(n);
    // The curve has to pass through its inner points, not merely near them as a loose smoothing
    // would.
    EXPECT_LT(n->distance, 0.05);
    EXPECT_NEAR(n->height, p.y, 0.05);
  }
  // Stops before the last sample, so the final step is free to be shorter than the 2 m spacing.
  for (std::size_t i = 1; i + 1 < s.size(); ++i) {
    EXPECT_NEAR(s[i].along - s[i - 1].along, 2, 1e-3);
    // No kinks: neighbouring headings differ by little.
    EXPECT_GT(roads::dot(s[i].right, s[i - 1].right), 0.99);
  }
}

TEST(Road, LongRoadsComeInPartsTheRendererCanCull) {
  enginetest::TestEngine e;
  roads::Road& road = makeRoad(e, "Long", {{0, 0, 0}, {0, 0, 1500}, {600, 0, 3000}});
  // The points are at least 1500 + 1615 m apart along the route, which makes ten full stretches of
  // 300 m, each with an asphalt and a verge part.
  const engine::GeneratedMesh& mesh = meshOf(road);
  // Asphalt and verges of each stretch of about 300 m.
  EXPECT_GE(mesh.parts.size(), 2u * 10);
  for (const auto& part : mesh.parts) {
    EXPECT_LT(part.geometry->vertices.size(), 65000u);
    Vec3 extent = part.geometry->boundsMax - part.geometry->boundsMin;
    // Leaves 30 m over the nominal stretch for the road's breadth and uneven cuts.
    EXPECT_LT(std::max(extent.x, extent.z), 330);
  }
}

TEST(Road, ARoadLoadedAgainIsDrawnAfterThePictureLetItsPartsGoAndKeepsItsCollider) {
  // As a window's picture does once the parts are on the GPU; the same road
  // loaded again (a level restarted) is drawn whole, on the collider the
  // physics already made its tree over.
  std::shared_ptr<const engine::Geometry> collider;
  std::size_t parts = 0;
  for (int load = 0; load < 2; ++load) {
    enginetest::TestEngine e;
    roads::Road& road = makeRoad(e, "Again", {{0, 0, 0}, {0, 0, 400}, {200, 0, 800}});
    auto& mesh = road.object().component<engine::GeneratedMesh>();
    if (load == 0) {
      parts = mesh.parts.size();
      collider = mesh.collider;
    }
    ASSERT_EQ(mesh.parts.size(), parts);
    EXPECT_EQ(mesh.collider, collider);
    for (auto& part : mesh.parts) {
      ASSERT_TRUE(part.geometry);
      EXPECT_FALSE(part.geometry->empty());
      part.geometry.reset();
    }
  }
}

TEST(Road, BridgeHasDeckWallsAndPiersInsteadOfSkirts) {
  enginetest::TestEngine e;
  // The bridge spans 80 to 160 m along, which equals z on this straight road.
  roads::Road& road = makeRoad(e, "Bridge", {{0, 10, 0}, {0, 10, 200}}, 8, 2, {{80, 160}});
  const engine::GeneratedMesh& mesh = meshOf(road);
  EXPECT_TRUE(road.onBridge(100));
  EXPECT_FALSE(road.onBridge(60));
  // Under the bridge, the only things below the deck's underside are piers.
  float pierBottom = 1e9f;
  int verticesUnderDeck = 0;
  for (const auto& part : mesh.parts)
    for (const auto& v : part.geometry->vertices) {
      // The z range stays 2 m inside the bridge's ends, away from the approaches. A skirt left on
      // the bridge would reach 10 - 1.5 = 8.5, fall below 8.7 and fail the check on x.
      if (v.position.z > 82 && v.position.z < 158 && v.position.y < 8.7f) {
        ++verticesUnderDeck;
        pierBottom = std::min(pierBottom, v.position.y);
        EXPECT_LT(std::fabs(v.position.x), 1);  // a pier, under the middle
      }
    }
  EXPECT_GT(verticesUnderDeck, 0);
  // Walls, underside and piers each show their outside.
  for (const auto& part : mesh.parts) {
    const engine::Geometry& g = *part.geometry;
    for (std::size_t t = 0; t < g.indices.size() / 3; ++t)
      EXPECT_GT(roads::dot(faceOf(g, t), g.vertices[g.indices[3 * t]].normal), 0);
  }
  // With no land in this test, piers still go more than 20 m below the deck at 10.
  EXPECT_LT(pierBottom, -10);
  // The walls stop the bus at the deck's edges; the skirt is not solid.
  float solidTop = -1e9f, solidBottom = 1e9f;
  for (const auto& v : mesh.collider->vertices) {
    solidTop = std::max(solidTop, v.position.y);
    solidBottom = std::min(solidBottom, v.position.y);
  }
  // The collider's walls rise 0.9 m above the deck, and nothing solid lies below it, piers
  // included.
  EXPECT_NEAR(solidTop, 10.9, 1e-3);
  EXPECT_NEAR(solidBottom, 10, 1e-3);
}

// One refused setup. The name becomes both the test's suffix and the object's name, and message is
// only the start of the expected text after the "Road on name: " prefix.
struct BadRoad {
  const char* name;
  std::vector<Vec3> points;
  float width, verge;
  const char* message;
};

class RoadRefused : public ::testing::TestWithParam<BadRoad> {};

// A refused road must still answer queries: length 0, an empty nearest, and no GeneratedMesh added
// to its object.
TEST_P(RoadRefused, NamesTheObjectAndBuildsNothing) {
  enginetest::TestEngine e;
  const BadRoad& c = GetParam();
  engine::GameObject& o = e.spawn(c.name, nullptr, false);
  auto& road = o.addComponent<roads::Road>();
  for (Vec3 p : c.points) road.points.push_back(p);
  road.width = c.width;
  road.verge = c.verge;
  e.rt.world().awaken(o);
  EXPECT_FALSE(road.ready());
  EXPECT_EQ(road.length(), 0);
  EXPECT_FALSE(road.nearest(0, 0));
  EXPECT_FALSE(o.getComponent<engine::GeneratedMesh>().valid());
  EXPECT_TRUE(engine::Log::get().contains(std::string("Road on ") + c.name + ": " + c.message))
      << engine::Log::get().lines().back();
}

// Each row breaks one rule and keeps the other settings usable, so the logged message can be tied
// to that rule. Test names allow only letters, digits and underscores, hence the plain words.
INSTANTIATE_TEST_SUITE_P(
    Road, RoadRefused,
    ::testing::Values(
        BadRoad{"OnePoint", {{0, 0, 0}}, 8, 2, "needs at least two points, has 1"},
        BadRoad{"NoPoints", {}, 8, 2, "needs at least two points, has 0"},
        BadRoad{"NegativeWidth", {{0, 0, 0}, {0, 0, 10}}, -8, 2, "width must be"},
        BadRoad{"NegativeVerge", {{0, 0, 0}, {0, 0, 10}}, 8, -1, "width must be"},
        BadRoad{"AllInOnePlace", {{5, 0, 5}, {5, 0, 5}}, 8, 2, "its points all lie"},
        BadRoad{"TooLong", {{0, 0, 0}, {0, 0, 1e6f}}, 8, 2, "1000000 m is longer than a road"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roadtest
