#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../engine/test_engine.h"
#include "engine/components/box_collider.h"
#include "engine/components/rigidbody.h"
#include "engine/geometry/generated_mesh.h"
#include "engine/world.h"
#include "packages/vehicle/vehicle.h"
#include "platform/physics/box_ray.h"
#include "platform/physics/bullet_physics.h"
#include "platform/physics/grid_shape.h"
#include "platform/physics/triangle_shape.h"

namespace enginetest {
namespace {

using engine::Vec3;

// Names what its object touches, with the other's name and tag.
class Feeler : public engine::Behaviour {
  ENGINE_COMPONENT(Feeler)
 public:
  std::vector<std::string> events;
  void onContactEnter(const engine::Collision& c) override {
    events.push_back("+" + c.other->name() + "/" + c.other->tag());
  }
};

const engine::ClassInfo& Feeler::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<Feeler, engine::Behaviour>("Feeler").build();
  return info;
}

// A slope rising 10 cm a metre along x, with a level square where x and z
// are both within 4 m of (10, 10) in the grid's frame, and bumps elsewhere.
std::shared_ptr<engine::HeightGrid> hillside(float lift = 0) {
  auto g = std::make_shared<engine::HeightGrid>();
  g->columns = 21;
  g->rows = 16;
  g->cell = 2;
  g->origin = {-10, 0.5f, -4};
  for (int r = 0; r < g->rows; ++r)
    for (int c = 0; c < g->columns; ++c) {
      float x = g->origin.x + float(c) * g->cell, z = g->origin.z + float(r) * g->cell;
      bool level = std::abs(x - 10) <= 4 && std::abs(z - 10) <= 4;
      float h = level ? 2.0f : 0.1f * (x + 10) + ((c * 7 + r * 3) % 5) * 0.05f;
      g->heights.push_back(h + lift);
    }
  return g;
}

// A flat strip of triangles along z, width wide, in 5 m pieces, rising by
// grade (metres a metre) from z = rampFrom onwards.
std::shared_ptr<engine::Geometry> strip(float width, float z0, float z1, float rampFrom = 1e9f,
                                        float grade = 0) {
  auto g = std::make_shared<engine::Geometry>();
  auto y = [&](float z) { return z > rampFrom ? (z - rampFrom) * grade : 0.0f; };
  for (float z = z0; z <= z1 + 1e-3f; z += 5)
    for (float x : {-width / 2, width / 2})
      g->vertices.push_back({{x, y(z), z}, {0, 1, 0}, {x, z}});
  for (std::uint32_t i = 0; i + 3 < g->vertices.size(); i += 2)
    for (std::uint32_t k : {i, i + 2, i + 1, i + 1, i + 2, i + 3}) g->indices.push_back(k);
  g->computeBounds();
  return g;
}

// The land as a generated mesh on its own object, a little off the origin.
struct Land {
  TestEngine e{50};
  engine::GameObject& land = e.spawn("Land");
  engine::GeneratedMesh& mesh = land.addComponent<engine::GeneratedMesh>();
  engine::GameObject& box = e.spawn("Box");
  Feeler& feeler = box.addComponent<Feeler>();

  Land() {
    land.setTag("Terrain");
    land.setPosition({5, -1, 3});
    mesh.heights = hillside();
    mesh.version = 1;
    box.addComponent<engine::BoxCollider>();
    box.addComponent<engine::Rigidbody>().mass = 10;
    box.setPosition({15, 4, 13});  // over the level square
    e.rt.setPhysics(std::make_unique<platform::BulletPhysics>(e.rt.world()));
  }
  float bottom() const { return box.position().y - 0.5f; }
  float ground() const {
    Vec3 p = land.position();
    return p.y + mesh.heights->heightAt(box.position().x - p.x, box.position().z - p.z);
  }
};

TEST(GeneratedPhysics, ABoxComesToRestOnTheLandWhereItsHeightsSayAndTouchesIt) {
  Land l;
  l.e.frames(150);
  EXPECT_NEAR(l.ground(), 1.5f, 1e-4f);
  EXPECT_NEAR(l.bottom(), l.ground(), 0.02f);
  EXPECT_NEAR(l.box.position().x, 15, 0.01f);
  EXPECT_EQ(l.feeler.events, (std::vector<std::string>{"+Land/Terrain"}));
}

TEST(GeneratedPhysics, TheLandsSolidFollowsItsVersionItsObjectAndItsComponent) {
  Land l;
  l.e.frames(100);
  // The generator lowers the land by a metre: the body goes with it.
  l.mesh.heights = hillside(-1);
  l.mesh.version = 2;
  l.e.frames(100);
  EXPECT_NEAR(l.bottom(), 0.5f, 0.02f);
  // Switched off, it holds nothing up; back on, it does again.
  l.box.setPosition({15, 4, 13});
  l.land.setActive(false);
  l.e.frames(100);
  EXPECT_LT(l.bottom(), -2);
  l.box.setPosition({15, 4, 13});
  l.land.setActive(true);
  l.e.frames(100);
  EXPECT_NEAR(l.bottom(), 0.5f, 0.02f);
  // Without its component, nothing is left to stand on.
  l.e.rt.world().destroy(l.mesh);
  l.e.frames(100);
  EXPECT_LT(l.bottom(), -2);
}

// A ray straight down onto a generated shape placed as the physics places it.
struct RayWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::unique_ptr<btCollisionShape> shape;
  btCollisionObject object;

  RayWorld(std::unique_ptr<btCollisionShape> s, const btTransform& pose) : shape(std::move(s)) {
    object.setCollisionShape(shape.get());
    object.setWorldTransform(pose);
    world.addCollisionObject(&object, 1, -1);
    world.updateAabbs();
  }
  ~RayWorld() { world.removeCollisionObject(&object); }
  platform::BoxRayHit down(float x, float z) {
    return platform::castBoxRay(world, {x, 20, z}, {x, -20, z}, 1, nullptr);
  }
};

TEST(GeneratedPhysics, AWheelsRayFindsTheLandsHeightAndSlopeExactly) {
  auto grid = hillside();
  Vec3 at{5, -1, 3};
  auto shape = std::make_unique<platform::GridShape>(grid);
  btTransform pose = btTransform(btQuaternion::getIdentity(), {at.x, at.y, at.z}) * shape->place();
  RayWorld w(std::move(shape), pose);
  // Points inside cells on both sides of their split, on cell edges and on
  // the level square, all against the heights the picture uses.
  struct Case {
    float x, z;
  } cases[] = {{0.3f, 0.9f}, {0.9f, 0.3f}, {3, 3}, {-4.5f, 11.2f}, {15, 13}, {1, 0}, {8.7f, 20.1f}};
  for (const Case& c : cases) {
    platform::BoxRayHit hit = w.down(c.x, c.z);
    ASSERT_TRUE(hit.object) << c.x << ", " << c.z;
    float y = 20 - 40 * hit.fraction;
    EXPECT_NEAR(y, at.y + grid->heightAt(c.x - at.x, c.z - at.z), 1e-3f) << c.x << ", " << c.z;
  }
  // On a stretch of plain slope (the bumps repeat every fifth sample), the
  // normal leans back against the rise.
  auto plain = std::make_shared<engine::HeightGrid>(*grid);
  for (int r = 0; r < plain->rows; ++r)
    for (int c = 0; c < plain->columns; ++c)
      plain->heights[std::size_t(r * plain->columns + c)] = 0.2f * float(c);  // 0.1 a metre
  auto slope = std::make_unique<platform::GridShape>(plain);
  RayWorld s(std::move(slope), pose);
  platform::BoxRayHit hit = s.down(2.4f, 7.3f);
  ASSERT_TRUE(hit.object);
  btVector3 n = btVector3(-0.1f, 1, 0).normalized();
  EXPECT_NEAR(hit.normal.x(), n.x(), 1e-4f);
  EXPECT_NEAR(hit.normal.y(), n.y(), 1e-4f);
  EXPECT_NEAR(hit.normal.z(), 0, 1e-4f);
}

TEST(GeneratedPhysics, AWheelsRayFindsARoadsTrianglesExactly) {
  // A road turned a quarter round, on a 6 % ramp from z = 20 in its own frame.
  btTransform pose(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI), {100, 2, -50});
  RayWorld w(std::make_unique<platform::TriangleShape>(strip(8, -50, 200, 20, 0.06f)), pose);
  struct Case {
    float along, across, height;  // in the road's frame
  } cases[] = {
      {0, 0, 0}, {-47.5f, 3.9f, 0}, {22.5f, -1, 0.15f}, {100, 2, 4.8f}, {152.4f, 0, 7.944f}};
  for (const Case& c : cases) {
    btVector3 p = pose * btVector3(c.across, 0, c.along);
    platform::BoxRayHit hit = w.down(p.x(), p.z());
    ASSERT_TRUE(hit.object) << c.along;
    EXPECT_NEAR(20 - 40 * hit.fraction, 2 + c.height, 1e-3f) << c.along;
    if (c.along > 20) {
      btVector3 n = pose.getBasis() * btVector3(0, 1, -0.06f).normalized();
      EXPECT_NEAR(hit.normal.distance(n), 0, 1e-4f) << c.along;
    }
  }
  EXPECT_FALSE(w.down(pose.getOrigin().x(), pose.getOrigin().z() + 10).object) << "beside the road";
}

// The bus with its driving package on a generated road of triangles.
struct RoadBus {
  TestEngine e{50};
  engine::GameObject& road = e.spawn("Road", nullptr, false);
  engine::GameObject& bus = e.spawn("Bus", nullptr, false);
  vehicle::Vehicle* v = nullptr;

  RoadBus() {
    e.rt.setPhysics(std::make_unique<platform::BulletPhysics>(e.rt.world()));
    auto& mesh = road.addComponent<engine::GeneratedMesh>();
    mesh.collider = strip(10, -100, 400, 60, 0.06f);
    mesh.version = 1;
    auto& box = bus.addComponent<engine::BoxCollider>();
    box.size = {2.5f, 2.2f, 11};
    box.center = {0, 1.8f, 0};
    bus.addComponent<engine::Rigidbody>().mass = 12000;
    bus.setPosition({0, 0.5f, 0});
    v = &bus.addComponent<vehicle::Vehicle>();
    e.rt.world().awaken(road);
    e.rt.world().awaken(bus);
    e.frames(100);
  }
};

TEST(GeneratedPhysics, TheBusStandsStillOnAGeneratedRoad) {
  RoadBus b;
  b.e.frames(50);
  std::vector<engine::WheelState> wheels;
  float y = b.bus.position().y;
  for (int i = 0; i < 100; ++i) {
    b.e.frames(1);
    ASSERT_TRUE(b.e.rt.physics().wheels(b.bus, wheels));
    for (const auto& w : wheels) ASSERT_TRUE(w.grounded) << "frame " << i;
    ASSERT_NEAR(b.bus.position().y, y, 0.002f) << "frame " << i;
  }
  EXPECT_NEAR(b.bus.position().z, 0, 0.01f);
}

TEST(GeneratedPhysics, TheBusDrivesUpARampOfTriangles) {
  RoadBus b;
  b.e.rt.input().held.throttle = 1;
  for (int i = 0; i < 2000 && b.bus.position().z < 200; ++i) b.e.frames(1);
  ASSERT_GE(b.bus.position().z, 200) << "it climbs, not stalls or sinks";
  float climbed = b.bus.position().y - 0.5f;
  EXPECT_NEAR(climbed, (b.bus.position().z - 60) * 0.06f, 0.4f) << "on the ramp, not under it";
  std::vector<engine::WheelState> wheels;
  ASSERT_TRUE(b.e.rt.physics().wheels(b.bus, wheels));
  for (const auto& w : wheels) EXPECT_TRUE(w.grounded);
}

}  // namespace
}  // namespace enginetest
