#include <gtest/gtest.h>

#include "engine/world.h"
#include "packages/land/on_land.h"
#include "road_fixtures.h"

namespace roadtest {
namespace {

using engine::GameObject;

// A mark laid out in a hidden group's frame takes the ground's height where
// the group has been moved to by the time it is first shown, whatever height
// it was given, and keeps its place across the ground.
TEST(OnLand, StandsOnTheGroundWhereItsGroupWasPutWhenFirstShown) {
  enginetest::TestEngine e;
  GameObject& l = landObject(e);
  auto& ground = l.component<land::Terrain>();
  ground.hills = 8;
  ground.scale = 60;
  e.rt.world().awaken(l);

  GameObject& group = e.spawn("Group", nullptr, false);
  group.setActive(false);
  GameObject& mark = e.spawn("Mark", &group, false);
  mark.setLocalPosition({3, 5, -2});
  auto& onLand = mark.addComponent<land::OnLand>();
  onLand.height = 0.25f;
  GameObject& feet = e.spawn("Feet", &group, false);
  feet.setLocalPosition({-4, -3, 1});
  feet.addComponent<land::OnLand>();
  e.rt.world().awaken(group);

  group.setPosition({40, 9, -25});
  group.setActive(true);
  for (GameObject* m : {&mark, &feet}) {
    engine::Vec3 p = m->position();
    float lift = m == &mark ? 0.25f : 0;
    EXPECT_NEAR(p.y, ground.heightAt(p.x, p.z) + lift, 1e-4) << m->name();
  }
  EXPECT_NEAR(mark.position().x, 43, 1e-4);
  EXPECT_NEAR(mark.position().z, -27, 1e-4);
  EXPECT_NEAR(feet.position().x, 36, 1e-4);
}

// With no land in the scene the mark stays where it was laid out.
TEST(OnLand, KeepsItsHeightWithoutLand) {
  enginetest::TestEngine e;
  GameObject& mark = e.spawn("Mark", nullptr, false);
  mark.setPosition({1, 7, 2});
  mark.addComponent<land::OnLand>();
  e.rt.world().awaken(mark);
  EXPECT_FLOAT_EQ(mark.position().y, 7);
}

}  // namespace
}  // namespace roadtest
