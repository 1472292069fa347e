/*
 * Checks how a scatter component fills an area or lines a road with copies of a prototype, by
 * waking it in a small test world and measuring the children it made. Fields are set first and the
 * object awakened last, because the copies are already in place when awaken returns. Results come
 * from the children's transforms, from placed() and, when a request cannot be met in full, from
 * the log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/components/mesh_renderer.h"
#include "engine/world.h"
#include "packages/land/scatter.h"
#include "road_fixtures.h"

namespace roadtest {
namespace {

using engine::GameObject;
using engine::Vec3;

// An inactive tree of a trunk with a crown above it.
GameObject& treePrototype(enginetest::TestEngine& e) {
  GameObject& tree = e.spawn("Tree", nullptr, false);
  // Switched off before it wakes, so the pattern itself stays out of the scene; its copies must
  // come out active all the same.
  tree.setActive(false);
  tree.addComponent<engine::MeshRenderer>();
  GameObject& crown = e.spawn("Crown", &tree, false);
  crown.setLocalPosition({0, 4, 0});
  crown.addComponent<engine::MeshRenderer>();
  e.rt.world().awaken(tree);
  return tree;
}

// Hilly land with a river along z and a road along x that crosses it. The road is made before the
// land wakes, so the terrain takes its shape with the road already there.
struct Woods {
  enginetest::TestEngine e;
  GameObject* prototype = nullptr;
  roads::Road* road = nullptr;
  land::Terrain* ground = nullptr;

  Woods() {
    prototype = &treePrototype(e);
    road = &makeRoad(e, "Road", {{-150, 3, 0}, {0, 4, 20}, {150, 3, 0}});
    GameObject& l = landObject(e);
    auto& t = l.component<land::Terrain>();
    t.hills = 8;
    t.scale = 100;
    t.river.push_back({0, -200});
    t.river.push_back({0, 200});
    e.rt.world().awaken(l);
    ground = &t;
  }
  // Wakes a forest over the 300 m square around the origin. The default for above lies far below
  // the land, so height rules out no spot unless a test asks for it.
  land::Scatter& scatter(int count, float spacing, float clearance, float above = -1000) {
    GameObject& o = e.spawn("Forest", nullptr, false);
    auto& s = o.addComponent<land::Scatter>();
    s.prototype = prototype->self();
    s.count = count;
    s.area = {-150, -150, 150, 150};
    s.seed = 3;
    s.scale = {0.8f, 1.3f};
    s.spacing = spacing;
    s.clearance = clearance;
    s.above = above;
    e.rt.world().awaken(o);
    return s;
  }
};

TEST(Scatter, PlacesEachCopyOnTheLandOffTheRoadsAndApart) {
  Woods w;
  land::Scatter& s = w.scatter(300, 4, 6, 0.5f);
  GameObject& forest = s.object();
  ASSERT_EQ(forest.childCount(), 300);
  EXPECT_EQ(s.placed(), 300);
  EXPECT_FALSE(w.prototype->activeSelf());
  std::vector<Vec3> at;
  for (int i = 0; i < forest.childCount(); ++i) {
    GameObject& c = forest.child(i);
    Vec3 p = c.position();
    EXPECT_TRUE(c.activeInHierarchy());
    EXPECT_NEAR(p.y, w.ground->heightAt(p.x, p.z), 1e-4);
    EXPECT_GE(p.y, 0.5);
    auto n = w.road->nearest(p.x, p.z);
    EXPECT_GE(n->distance, w.road->edge() + 6 - 1e-3);
    // Each copy is held against all those before it, so every pair is checked once.
    for (Vec3 q : at) EXPECT_GE(std::hypot(p.x - q.x, p.z - q.z), 4 - 1e-3);
    at.push_back(p);
    // Its size applies to the crown's place too.
    float size = c.component<engine::MeshRenderer>().scale.x;
    EXPECT_GE(size, 0.8);
    EXPECT_LE(size, 1.3);
    // The crown sits 4 m up in the prototype, so a copy of size 1.3 must carry it at 5.2 m.
    EXPECT_NEAR(c.child(0).localPosition().y, 4 * size, 1e-4);
  }
}

TEST(Scatter, SameSeedSamePlaces) {
  Woods a, b;
  GameObject &x = a.scatter(50, 3, 2).object(), &y = b.scatter(50, 3, 2).object();
  ASSERT_EQ(x.childCount(), y.childCount());
  for (int i = 0; i < x.childCount(); ++i) {
    // Exact equality, as two separate worlds with one seed must draw the same numbers in the same
    // order.
    EXPECT_EQ(x.child(i).position(), y.child(i).position());
    EXPECT_EQ(x.child(i).rotation(), y.child(i).rotation());
  }
}

TEST(Scatter, ACrowdedAreaGivesWhatFitsAndSaysSo) {
  Woods w;
  // 300 m squared holds nowhere near 5000 trees 10 m apart.
  land::Scatter& s = w.scatter(5000, 10, 0);
  // Even the tightest packing fits only about 1,040 points 10 m apart in 90,000 square metres; the
  // lower bound catches a search that gives up early.
  EXPECT_LT(s.placed(), 1500);
  EXPECT_GT(s.placed(), 200);
  EXPECT_TRUE(engine::Log::get().contains("Scatter on Forest: found room for"));
}

TEST(Scatter, AlongARoadStandsOnBothSidesAtItsOffset) {
  Woods w;
  GameObject& o = w.e.spawn("Poles", nullptr, false);
  auto& s = o.addComponent<land::Scatter>();
  s.prototype = w.prototype->self();
  s.road = engine::refTo(*w.road);
  // Stations fall at 20, 45, 70, 95 and 120 m, the end included.
  s.from = 20;
  s.to = 120;
  s.every = 25;
  s.offset = {7, 9};
  s.alongRoad = true;
  w.e.rt.world().awaken(o);
  ASSERT_EQ(o.childCount(), 10);  // five stations, two sides
  int left = 0;
  for (int i = 0; i < o.childCount(); ++i) {
    Vec3 p = o.child(i).position();
    auto n = w.road->nearest(p.x, p.z);
    EXPECT_GE(std::fabs(n->offset), 7 - 1e-3);
    EXPECT_LE(std::fabs(n->offset), 9 + 1e-3);
    EXPECT_GE(n->along, 20 - 0.1);
    EXPECT_LE(n->along, 120 + 0.1);
    left += n->offset < 0;
    // Lined up with the road, its left side (-x) towards it.
    Vec3 towards = o.child(i).rotation().rotate({-1, 0, 0});
    Vec3 toRoad = w.road->pointAt(n->along) - p;
    // The dot product is the length to the road times the cosine between the two, so 0.99 allows
    // about 8 degrees.
    EXPECT_GT(towards.x * toRoad.x + towards.z * toRoad.z, 0.99f * std::hypot(toRoad.x, toRoad.z));
  }
  EXPECT_EQ(left, 5);
}

// Sizes no scene needs still make a scatter, not an overflow: a spacing of
// next to nothing over an area of 1e30 m, and stations a hair apart.
TEST(Scatter, ExtremeSizesStayInRange) {
  Woods w;
  GameObject& o = w.e.spawn("Dust", nullptr, false);
  auto& s = o.addComponent<land::Scatter>();
  s.prototype = w.prototype->self();
  s.count = 20;
  // Each side, 2e30 m, fits a float, but their product of 4e60 does not.
  s.area = {-1e30f, -1e30f, 1e30f, 1e30f};
  s.spacing = 1e-30f;
  s.above = -1e30f;
  w.e.rt.world().awaken(o);
  EXPECT_LE(s.placed(), 20);

  GameObject& line = w.e.spawn("Pins", nullptr, false);
  auto& a = line.addComponent<land::Scatter>();
  a.prototype = w.prototype->self();
  a.road = engine::refTo(*w.road);
  // A single metre would hold 1e30 stations, more than an int can count, so count has to end the
  // row.
  a.every = 1e-30f;
  a.count = 10;
  w.e.rt.world().awaken(line);
  EXPECT_EQ(a.placed(), 10);
}

TEST(Scatter, WithoutLandCopiesStandAtTheScattersHeight) {
  enginetest::TestEngine e;
  GameObject& proto = treePrototype(e);
  GameObject& o = e.spawn("Rocks", nullptr, false);
  o.setPosition({0, 7, 0});
  auto& s = o.addComponent<land::Scatter>();
  s.prototype = proto.self();
  s.count = 5;
  s.area = {0, 0, 10, 10};
  e.rt.world().awaken(o);
  ASSERT_EQ(o.childCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(o.child(i).position().y, 7);
}

TEST(Scatter, RefusesARunawayCountAndAMissingPrototype) {
  enginetest::TestEngine e;
  GameObject& proto = treePrototype(e);
  GameObject& o = e.spawn("Huge", nullptr, false);
  auto& s = o.addComponent<land::Scatter>();
  s.prototype = proto.self();
  // Still fits a 32-bit int, whose largest value is 2,147,483,647.
  s.count = 2000000000;
  s.area = {0, 0, 1, 1};
  s.spacing = 1;
  e.rt.world().awaken(o);
  EXPECT_TRUE(engine::Log::get().contains("Scatter on Huge: 2000000000 copies is more"));
  EXPECT_LE(o.childCount(), land::Scatter::kMaxCopies);
  GameObject& none = e.spawn("Nothing", nullptr, false);
  none.addComponent<land::Scatter>();
  e.rt.world().awaken(none);
  EXPECT_TRUE(engine::Log::get().contains("Scatter on Nothing: has no prototype"));
}

}  // namespace
}  // namespace roadtest
