#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "packages/land/road_bed.h"
#include "packages/land/terrain.h"
#include "road_fixtures.h"

namespace roadtest {
namespace {

using engine::GameObject;

land::Terrain& hilly(GameObject& o, int seed = 7) {
  auto& t = o.component<land::Terrain>();
  t.hills = 18;
  t.scale = 120;
  t.seed = seed;
  return t;
}

// The same land with and without a road, to tell what the road changed.
struct WithAndWithout {
  enginetest::TestEngine e;
  land::Terrain* bare = nullptr;
  land::Terrain* cut = nullptr;
  roads::Road* road = nullptr;

  explicit WithAndWithout(std::vector<engine::Vec2> bridges = {}) {
    GameObject& b = landObject(e, "Bare");
    bare = &hilly(b);
    e.rt.world().awaken(b);
    bare->ready();  // built before the road exists
    road = &makeRoad(e, "Road", {{-150, 12, -100}, {0, 15, 0}, {150, 12, 100}}, 8, 2, bridges);
    GameObject& c = landObject(e, "Cut");
    cut = &hilly(c);
    e.rt.world().awaken(c);
  }
};

TEST(Terrain, LiesJustBelowARoadAndIsUnchangedFarFromIt) {
  WithAndWithout w;
  ASSERT_TRUE(w.cut->ready());
  for (float along = 0; along < w.road->length(); along += 7) {
    for (float side : {-6.0f, -3.0f, 0.0f, 3.0f, 6.0f}) {
      engine::Vec3 p = w.road->pointAt(along) + w.road->rightAt(along) * side;
      // Out to the verges' edges: never through the road, never below the
      // reach of its skirt. The grid's straight cells sag a little under
      // the road's curve, and at the edge they lean towards the blend.
      float below = p.y - w.cut->heightAt(p.x, p.z);
      EXPECT_GT(below, land::kRoadBedDrop - 0.1f) << along << " " << side;
      EXPECT_LT(below, land::kRoadBedDrop + 0.3) << along << " " << side;
    }
  }
  // Past the edge, the blend and a cell to spare, the land is its own.
  const engine::HeightGrid& g = w.cut->grid();
  int same = 0, far = 0;
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.columns; ++c) {
      float x = g.origin.x + float(c) * g.cell, z = g.origin.z + float(r) * g.cell;
      auto n = w.road->nearest(x, z);
      if (n->distance < w.road->edge() + 1 + 18 + 5) continue;
      ++far;
      same += g.sample(c, r) == w.bare->grid().sample(c, r);
    }
  EXPECT_GT(far, 1000);
  EXPECT_EQ(same, far);
}

TEST(Terrain, KeepsItsOwnHeightUnderABridge) {
  WithAndWithout w({{120, 200}});
  for (float along = 130; along < 190; along += 5) {
    engine::Vec3 p = w.road->pointAt(along);
    EXPECT_EQ(w.cut->heightAt(p.x, p.z), w.bare->heightAt(p.x, p.z)) << along;
  }
  engine::Vec3 p = w.road->pointAt(60);
  EXPECT_NEAR(w.cut->heightAt(p.x, p.z), p.y - land::kRoadBedDrop, 0.15);
}

TEST(Terrain, RiverBedLiesItsDepthBelowTheSea) {
  enginetest::TestEngine e;
  GameObject& o = landObject(e);
  auto& t = o.component<land::Terrain>();
  t.river.push_back({-200, 0});
  t.river.push_back({200, 0});
  t.riverWidth = 20;
  t.riverDepth = 2.5f;
  e.rt.world().awaken(o);
  EXPECT_NEAR(t.heightAt(0, 0), -2.5, 1e-4);
  EXPECT_NEAR(t.heightAt(50, 5), -2.5, 1e-4);
  // The water's edge at half the width, the bank risen to the land beyond.
  EXPECT_NEAR(t.heightAt(0, 10), 0, 1e-4);
  EXPECT_NEAR(t.heightAt(0, 30), 2, 1e-4);
  EXPECT_NEAR(t.heightAt(0, 100), 2, 1e-4);
}

TEST(Terrain, CoastFallsToTheSeaBedAtTheEdge) {
  enginetest::TestEngine e;
  GameObject& o = landObject(e);
  o.setPosition({1000, 0, 0});
  auto& t = o.component<land::Terrain>();
  t.coast = 100;
  e.rt.world().awaken(o);
  EXPECT_NEAR(t.heightAt(800, 0), -6, 1e-4);
  EXPECT_NEAR(t.heightAt(1000, 0), 2, 1e-4);
  EXPECT_NEAR(t.heightAt(1100, 100), 2, 1e-4);
  // Sea level: between 60 and 70 m in from the edge for plain land at 2 m.
  EXPECT_LT(t.heightAt(1000 - 200 + 60, 0), 0);
  EXPECT_GT(t.heightAt(1000 - 200 + 70, 0), 0);
}

TEST(Terrain, SameSeedSameLandOtherSeedOtherLand) {
  enginetest::TestEngine e;
  auto build = [&](int seed) -> const engine::HeightGrid& {
    GameObject& o = landObject(e);
    hilly(o, seed);
    e.rt.world().awaken(o);
    return o.component<land::Terrain>().grid();
  };
  const engine::HeightGrid &a = build(7), &b = build(7), &c = build(8);
  EXPECT_EQ(a.heights, b.heights);
  EXPECT_NE(a.heights, c.heights);
  // Relief of about its height, on top of the plain.
  auto [lo, hi] = std::minmax_element(a.heights.begin(), a.heights.end());
  EXPECT_GE(*lo, 2);
  EXPECT_GT(*hi - *lo, 8);
  EXPECT_LE(*hi, 20.001);
}

TEST(Terrain, DrawnInTilesThatMatchTheGrid) {
  enginetest::TestEngine e;
  GameObject& o = landObject(e);
  hilly(o);
  e.rt.world().awaken(o);
  const auto& t = o.component<land::Terrain>();
  const engine::GeneratedMesh& mesh = o.component<engine::GeneratedMesh>();
  ASSERT_EQ(mesh.heights.get(), &t.grid());
  EXPECT_EQ(t.grid().columns, 81);
  EXPECT_EQ(mesh.parts.size(), 7u * 7u);  // 80 cells of 5 m in tiles of 13 cells
  for (const auto& part : mesh.parts) {
    EXPECT_FALSE(part.material.valid());
    EXPECT_TRUE(part.metricUv);
    const engine::Geometry& g = *part.geometry;
    for (const auto& v : g.vertices) {
      EXPECT_NEAR(v.position.y, t.heightAt(v.position.x, v.position.z), 1e-4);
      EXPECT_EQ(v.uv.x, v.position.x);
      EXPECT_GT(v.normal.y, 0.5);
    }
    for (std::size_t k = 0; k < g.indices.size() / 3; ++k) EXPECT_GT(faceOf(g, k).y, 0);
  }
}

TEST(Terrain, ALandLoadedAgainHasItsTilesAfterThePictureLetThemGo) {
  // As a window's picture does once its tiles are on the GPU; the same land
  // loaded again (a level restarted) must still be drawn, whole.
  std::size_t tiles = 0;
  for (int load = 0; load < 2; ++load) {
    enginetest::TestEngine e;
    GameObject& o = landObject(e);
    hilly(o);
    e.rt.world().awaken(o);
    auto& mesh = o.component<engine::GeneratedMesh>();
    if (load == 0) tiles = mesh.parts.size();
    ASSERT_EQ(mesh.parts.size(), tiles);
    for (auto& part : mesh.parts) {
      ASSERT_TRUE(part.geometry);
      EXPECT_FALSE(part.geometry->empty());
      part.geometry.reset();
    }
  }
}

struct BadLand {
  const char* name;
  engine::Vec2 size;
  float cell;
  const char* message;
};

class TerrainRefused : public ::testing::TestWithParam<BadLand> {};

TEST_P(TerrainRefused, NamesTheObjectAndMakesNoLand) {
  enginetest::TestEngine e;
  const BadLand& c = GetParam();
  GameObject& o = landObject(e, c.name);
  auto& t = o.component<land::Terrain>();
  t.size = c.size;
  t.cell = c.cell;
  e.rt.world().awaken(o);
  EXPECT_FALSE(t.ready());
  EXPECT_FALSE(o.getComponent<engine::GeneratedMesh>().valid());
  EXPECT_TRUE(engine::Log::get().contains(std::string("Terrain on ") + c.name + ": " + c.message))
      << engine::Log::get().lines().back();
  EXPECT_EQ(t.heightAt(0, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Terrain, TerrainRefused,
    ::testing::Values(BadLand{"ZeroSize", {0, 100}, 5, "size and cell must be above 0"},
                      BadLand{"NegativeCell", {100, 100}, -5, "size and cell must be above 0"},
                      BadLand{
                          "LessThanACell", {1, 1}, 5, "the land must be at least one cell across"},
                      BadLand{"Huge", {1e6f, 1e6f}, 1, "1000001 x 1000001 samples is more"},
                      BadLand{"JustTooMany", {5000, 5000}, 5, "1001 x 1001 samples is more"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roadtest
