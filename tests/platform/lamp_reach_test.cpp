/*
 * Checks which spheres a lamp counts as reaching, first for a single lamp in a table of cases and
 * then through a scene's list of lamps.
 */
#include <gtest/gtest.h>

#include "platform/gl/scene_view.h"

namespace {

// A lamp 2 m up, pointing along +z, reaching 30 m.
const platform::LampReach kLamp{{0, 2, 0}, {0, 0, 1}, 30};

struct Case {
  const char* what;
  engine::Vec3 centre;
  float radius;
  bool reached;
};

class LampReachCases : public ::testing::TestWithParam<Case> {};

TEST_P(LampReachCases, OnlyWhatTheLampCanLightPaysForIt) {
  const Case& c = GetParam();
  EXPECT_EQ(kLamp.reaches(c.centre, c.radius), c.reached) << c.what;
}

// Reach is judged to the sphere's near side, not its centre. A centre 40 m ahead is about 40.05 m
// from the lamp: radius 12 leaves 28.05 m, inside the 30, while radius 1 leaves 39.05 m.
INSTANTIATE_TEST_SUITE_P(
    Spheres, LampReachCases,
    ::testing::Values(Case{"ahead, in range", {0, 0, 10}, 1, true},
                      Case{"ahead, past its range", {0, 0, 40}, 1, false},
                      Case{"ahead, reaching into its range", {0, 0, 40}, 12, true},
                      Case{"behind the lamp", {0, 2, -10}, 2, false},
                      Case{"behind, but large enough to reach past it", {0, 2, -10}, 12, true},
                      Case{"beside it, level with it", {8, 2, 0}, 1, true},
                      Case{"the lamp inside it", {0, 0, 0}, 64, true}));

TEST(SceneViewLamps, NoLampsLightNothingAndAnyOneLampLightsWhatItReaches) {
  platform::SceneView v;
  EXPECT_FALSE(v.lit({0, 0, 10}, 1));
  v.lamps = {kLamp, {{100, 2, 0}, {0, 0, -1}, 30}};
  EXPECT_TRUE(v.lit({0, 0, 10}, 1));
  EXPECT_TRUE(v.lit({100, 0, -10}, 1));
  // About 50 m from either lamp, so beyond 30 m plus the sphere's own radius.
  EXPECT_FALSE(v.lit({50, 0, 0}, 1));
}

}  // namespace
