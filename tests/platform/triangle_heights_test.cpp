#include "platform/gl/triangle_heights.h"

#include <gtest/gtest.h>

#include <memory>

namespace enginetest {
namespace {

// A 10 m square of road at 1 m, with a kerb 15 cm high along x = 4..5 whose
// inner side is a wall, and a bridge deck 5 m up over x = -5..-3.
std::shared_ptr<engine::Geometry> roadWithKerbAndBridge() {
  auto g = std::make_shared<engine::Geometry>();
  auto quad = [&](engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d) {
    auto k = std::uint32_t(g->vertices.size());
    for (engine::Vec3 p : {a, b, c, d}) g->vertices.push_back({p, {0, 1, 0}, {}});
    for (std::uint32_t i : {k, k + 2, k + 1, k + 1, k + 2, k + 3}) g->indices.push_back(i);
  };
  quad({-5, 1, -5}, {4, 1, -5}, {-5, 1, 5}, {4, 1, 5});                // the surface
  quad({4, 1, -5}, {4, 1.15f, -5}, {4, 1, 5}, {4, 1.15f, 5});          // the kerb's wall
  quad({4, 1.15f, -5}, {5, 1.15f, -5}, {4, 1.15f, 5}, {5, 1.15f, 5});  // its top
  quad({-5, 6, -5}, {-3, 6, -5}, {-5, 6, 5}, {-3, 6, 5});              // the bridge
  g->computeBounds();
  return g;
}

TEST(TriangleHeights, FindsTheHighestSurfaceNotAboveThePoint) {
  platform::TriangleHeights h;
  h.build(roadWithKerbAndBridge());
  struct Case {
    float x, z, top;
    bool found;
    float height;
  } cases[] = {
      {0, 0, 3, true, 1},         // on the road
      {4.5f, 2, 3, true, 1.15f},  // on the kerb's top
      {4, 0, 3, true, 1.15f},     // on the kerb's edge: the higher face
      {-4, 0, 10, true, 6},       // on the bridge
      {-4, 0, 3, true, 1},        // under the bridge
      {0, 0, 0.5f, false, 0},     // below the road: nothing under it
      {7, 0, 3, false, 0},        // beside the road
      {0, -9, 3, false, 0},       // off its end
  };
  for (const Case& c : cases) {
    float y = -1;
    EXPECT_EQ(h.below(c.x, c.z, c.top, y), c.found) << c.x << ", " << c.z << " under " << c.top;
    if (c.found) {
      EXPECT_NEAR(y, c.height, 1e-4f) << c.x << ", " << c.z << " under " << c.top;
    }
  }
}

TEST(TriangleHeights, AnEmptyOrMissingMeshHasNoSurface) {
  platform::TriangleHeights h;
  float y = 0;
  h.build(nullptr);
  EXPECT_FALSE(h.below(0, 0, 10, y));
  h.build(std::make_shared<engine::Geometry>());
  EXPECT_FALSE(h.below(0, 0, 10, y));
}

}  // namespace
}  // namespace enginetest
