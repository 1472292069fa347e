#include <gtest/gtest.h>

#include <algorithm>

#include "engine/components/camera.h"
#include "engine/components/mesh_renderer.h"
#include "test_engine.h"

namespace enginetest {
namespace {

// Counts what the world announces, as a backend would.
struct Watcher : engine::ComponentListener {
  int added = 0, removed = 0;
  void componentAdded(engine::Component&) override { ++added; }
  void componentRemoved(engine::Component&) override { ++removed; }
};

TEST(WorldTracking, PerTypeListsFollowAddsAndDestroys) {
  TestEngine e;
  Watcher w;
  e.rt.world().addListener(w);
  engine::GameObject& a = e.spawn("A");
  engine::GameObject& b = e.spawn("B");
  a.addComponent<engine::MeshRenderer>();
  b.addComponent<engine::MeshRenderer>();
  b.addComponent<engine::Camera>();
  const auto& renderers = e.rt.world().componentsOf(engine::MeshRenderer::staticClass());
  EXPECT_EQ(renderers.size(), 2u);
  EXPECT_EQ(w.added, 3);

  a.destroy();
  e.frames(1);
  ASSERT_EQ(renderers.size(), 1u);
  EXPECT_EQ(renderers[0]->gameObject().tryGet(), &b);
  EXPECT_EQ(w.removed, 1);
  e.rt.world().clear();
  EXPECT_TRUE(renderers.empty());
  EXPECT_EQ(w.removed, 3);
  e.rt.world().removeListener(w);
}

TEST(WorldTracking, MovingAParentRefreshesTheChildsCachedPoseAndVersion) {
  TestEngine e;
  engine::GameObject& bus = e.spawn("Bus");
  engine::GameObject& door = e.spawn("Door", &bus);
  door.setLocalPosition({1, 0, 0});
  EXPECT_EQ(door.position(), (engine::Vec3{1, 0, 0}));
  std::uint32_t before = door.poseVersion();

  // A teleport of the bus, as the game places it at a marker.
  bus.setPosition({10, 0, 5});
  bus.setRotation(engine::Quat::fromEulerDegrees({0, 90, 0}));
  EXPECT_GT(door.poseVersion(), before);
  engine::Vec3 p = door.position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.z, 4, 1e-5);  // local +x turned by 90 degrees about y is world -z
  std::uint32_t settled = door.poseVersion();
  (void)door.position();
  EXPECT_EQ(door.poseVersion(), settled) << "reading a pose changes nothing";
}

TEST(WorldTracking, HandlesResolveInTheWorldThatIssuedThem) {
  TestEngine e;
  engine::GameObject& mine = e.spawn("Mine");
  engine::Ref<engine::GameObject> ref = mine.self();
  {
    // A second world made later neither takes over the first's handles nor
    // lends its own to them.
    engine::World other;
    engine::GameObject& theirs = other.createObject("Theirs");
    EXPECT_EQ(ref.tryGet(), &mine);
    EXPECT_EQ(theirs.self().tryGet(), &theirs);
  }
  EXPECT_EQ(ref.tryGet(), &mine);
}

}  // namespace
}  // namespace enginetest
