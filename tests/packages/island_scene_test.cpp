/*
 * Loads one island scene from its file, builds it in a test engine and checks what its components
 * generated. The order follows their dependence on each other: the road comes first, because the
 * land is then compared with its height and the traffic lane with its length. The scattered props
 * and the bus route are checked by their child objects. A last check wants the whole build to have
 * raised no warning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_classes.h"
#include "engine/scene/scene_file.h"
#include "engine/world.h"
#include "packages/land/scatter.h"
#include "packages/roads/road_route.h"
#include "packages/traffic/lane_path.h"
#include "packages/vehicle/route.h"
#include "road_fixtures.h"

namespace roadtest {
namespace {

using engine::GameObject;

// The island fixture read through the scene reader, as a level is.
TEST(IslandScene, BuildsRoadLandPropsLanesAndRouteFromTheFile) {
  app::registerAllClasses();
  enginetest::TestEngine e;
  std::vector<engine::SceneError> errors;
  auto file = engine::SceneFile::load(SWITCHBACK_TEST_FIXTURES "/scenes/island.yaml", errors);
  ASSERT_TRUE(file) << (errors.empty() ? "" : errors.front().message);
  engine::World& world = e.rt.world();
  file->instantiate(world);

  GameObject& roadObject = *world.find("IslandRoad");
  const auto& road = roadObject.component<roads::Road>();
  ASSERT_TRUE(road.ready());
  EXPECT_TRUE(road.onBridge(100));
  const auto& roadMesh = roadObject.component<engine::GeneratedMesh>();
  EXPECT_EQ(roadMesh.parts.front().material->name, "Road");
  EXPECT_FALSE(roadMesh.collider->empty());

  GameObject& island = *world.find("Island");
  const auto& land = island.component<land::Terrain>();
  ASSERT_TRUE(land.ready());
  EXPECT_TRUE(island.component<engine::GeneratedMesh>().heights->valid());
  engine::Vec3 onRoad = road.pointAt(30);
  EXPECT_NEAR(land.heightAt(onRoad.x, onRoad.z), onRoad.y - 0.25, 0.2);
  // 14 give or take 11 accepts 3 to 25, so this asks for raised ground and not for an exact shape.
  EXPECT_NEAR(land.heightAt(-100, 100), 2 + 12, 11);  // the hand-placed hill
  EXPECT_NEAR(land.heightAt(-199, 0), -6, 0.1);       // the shore

  GameObject& forest = *world.find("Forest");
  EXPECT_EQ(forest.childCount(), 60);
  EXPECT_EQ(world.find("Poles")->childCount(), 8);
  EXPECT_FALSE(world.find("Props")->activeSelf());

  GameObject& lane = *world.find("OncomingLane");
  traffic::LanePath path = traffic::LanePath::of(lane.component<traffic::TrafficLane>());
  ASSERT_TRUE(path.drivable());
  EXPECT_NEAR(path.length(), road.length(), 1);

  GameObject& route = *world.find("BusRoute");
  // Stays -1 if no such stop exists, which then fails the first comparison below.
  int stopAt = -1;
  for (int i = 0; i < route.childCount(); ++i)
    if (route.child(i).name() == "BusStop") stopAt = i;
  // The stop lies some 130 m along: after the start's points, before the rest.
  EXPECT_GT(stopAt, 5);
  EXPECT_LT(stopAt, route.childCount() - 5);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(e.warnings().empty()) << e.warnings().front();
}

}  // namespace
}  // namespace roadtest
