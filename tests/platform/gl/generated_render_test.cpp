#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/components/camera.h"
#include "engine/components/light.h"
#include "engine/components/material.h"
#include "engine/components/mesh_renderer.h"
#include "engine/geometry/generated_mesh.h"
#include "engine/test_engine.h"
#include "offscreen_window.h"
#include "platform/gl/gl_renderer.h"

namespace enginetest {
namespace {

using engine::Vec3;

struct Rgb {
  int r, g, b;
  int sum() const { return r + g + b; }
};

// A rectangle of ground from (x0, z0) to (x1, z1), its height rising by
// slope metres a metre along x, facing up, with its uv in metres.
std::shared_ptr<engine::Geometry> patch(float x0, float z0, float x1, float z1, float y,
                                        float slope = 0) {
  auto g = std::make_shared<engine::Geometry>();
  float lift = slope == 0 ? 1 : 1 / std::sqrt(1 + slope * slope);
  Vec3 n{-slope * lift, lift, 0};
  for (float z : {z0, z1})
    for (float x : {x0, x1}) g->vertices.push_back({{x, y + slope * x, z}, n, {x, z}});
  g->indices = {0, 2, 1, 1, 2, 3};
  g->computeBounds();
  return g;
}

// A grey ground under a blue sky, lit from behind the eye, seen from 2 m up
// and 7 m back, as in the renderer's own tests, with the red box put away.
class GeneratedRenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window = openOffscreenWindow(320, 180, error);
    if (!window) GTEST_SKIP() << "no offscreen window here: " << error;
    engine::World& w = e.rt.world();
    e.rt.setScreenSize(window->pixelSize());
    auto& sky = w.createMaterial("Sky");
    sky.color = {0.3f, 0.5f, 0.95f, 1};
    sky.texture = "sky-day";
    w.sky = engine::refTo(sky);
    w.ambient = {0.4f, 0.4f, 0.4f, 1};
    grey = &w.createMaterial("Grey");
    grey->color = {0.6f, 0.6f, 0.6f, 1};
    auto& cam = e.spawn("Camera");
    cam.setPosition({0, 2, -7});
    cam.setRotation(engine::Quat::fromEulerDegrees({8, 0, 0}));
    cam.addComponent<engine::Camera>().fieldOfView = 50;
    auto& sun = e.spawn("Sun");
    sun.setRotation(engine::Quat::fromEulerDegrees({50, 180, 0}));
    sun.addComponent<engine::Light>();
    ground = &e.spawn("Ground");
    auto& gr = ground->addComponent<engine::MeshRenderer>();
    gr.mesh = "plane";
    gr.size = {60, 1, 60};
    gr.material = engine::refTo(*grey);
    renderer = std::make_unique<platform::GlRenderer>(*window, e.rt);
  }

  engine::Material& colour(const char* name, engine::Color c) {
    auto& m = e.rt.world().createMaterial(name);
    m.color = c;
    return m;
  }

  struct Picture {
    int w = 0, h = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, stbi_image_free};
    Rgb at(int x, int y) const {
      const unsigned char* p = px.get() + (std::size_t(y) * w + x) * 4;
      return {p[0], p[1], p[2]};
    }
  };

  Picture shot() {
    renderer->render(e.rt.world(), {false});
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string file = (std::filesystem::temp_directory_path() /
                        ("switchback_generated_" + std::string(test->name()) + "_" +
                         std::to_string(getpid()) + ".png"))
                           .string();
    std::string error;
    EXPECT_TRUE(renderer->screenshot(file, error)) << error;
    Picture p;
    int n = 0;
    p.px.reset(stbi_load(file.c_str(), &p.w, &p.h, &n, 4));
    if (!std::getenv("KEEP_SHOT")) std::filesystem::remove(file);
    return p;
  }

  TestEngine e;
  std::unique_ptr<platform::Window> window;
  std::unique_ptr<platform::GlRenderer> renderer;
  engine::Material* grey = nullptr;
  engine::GameObject* ground = nullptr;
};

TEST_F(GeneratedRenderFixture, PartsShowInTheirOwnMaterialOrTheirRenderersAndOnlyInView) {
  auto& o = e.spawn("Patches");
  auto& magenta = colour("Magenta", {0.9f, 0.1f, 0.9f, 1});
  // The renderer lends the part without a material its own; it draws no box
  // of its own at the object's origin.
  auto& r = o.addComponent<engine::MeshRenderer>();
  r.mesh = "generated";
  r.material = engine::refTo(colour("Green", {0.1f, 0.9f, 0.1f, 1}));
  auto& mesh = o.addComponent<engine::GeneratedMesh>();
  mesh.parts.push_back({patch(-4, -3, -1, 1, 0.05f), engine::refTo(magenta), true});
  mesh.parts.push_back({patch(1, -3, 4, 1, 0.05f), {}, true});
  mesh.parts.push_back({patch(-2, -30, 2, -20, 0.05f), engine::refTo(magenta), true});  // behind
  // Ahead in view, but past the end of the haze, where it would show as haze.
  mesh.parts.push_back({patch(-40, 400, 40, 420, 0.05f), engine::refTo(magenta), true});
  mesh.version = 1;
  Picture p = shot();
  Rgb left = p.at(82, 126), right = p.at(238, 126), middle = p.at(160, 108);
  EXPECT_GT(left.r, left.g + 80);
  EXPECT_GT(left.b, left.g + 80);
  EXPECT_GT(right.g, right.r + 80);
  EXPECT_GT(right.g, right.b + 80);
  EXPECT_NEAR(middle.r, middle.g, 12) << "the grey ground, no box in the renderer's material";
  EXPECT_EQ(renderer->drawnGeneratedParts(), 2) << "the parts behind the eye and past the haze";
  for (const auto& part : mesh.parts)
    EXPECT_FALSE(part.geometry) << "the picture has its own copy and lets the game's go";

  // The level switches the renderer's material: the part without one follows.
  r.material = engine::refTo(magenta);
  Picture q = shot();
  Rgb now = q.at(238, 126);
  EXPECT_GT(now.b, now.g + 80);

  // A new version brings its parts afresh and replaces the old; without the
  // component nothing is drawn.
  mesh.parts.resize(1);
  mesh.parts[0].geometry = patch(-4, -3, -1, 1, 0.05f);
  mesh.version = 2;
  shot();
  EXPECT_EQ(renderer->drawnGeneratedParts(), 1);
  e.rt.world().destroy(mesh);
  e.frames(1);
  Picture gone = shot();
  EXPECT_EQ(renderer->drawnGeneratedParts(), 0);
  Rgb was = gone.at(82, 126);
  EXPECT_NEAR(was.r, was.g, 12);
}

TEST_F(GeneratedRenderFixture, ABodysShadowLiesOnAGeneratedSlopeBesideIt) {
  // Ground rising a quarter metre a metre to the right, and a box on it.
  ground->setActive(false);
  auto& hill = e.spawn("Hill");
  auto& mesh = hill.addComponent<engine::GeneratedMesh>();
  auto slope = patch(-8, -8, 8, 12, 0, 0.25f);
  mesh.parts.push_back({slope, engine::refTo(*grey), true});
  mesh.collider = slope;
  mesh.version = 1;
  auto& box = e.spawn("Box");
  box.setPosition({0, 1, 0});
  box.addComponent<engine::MeshRenderer>().size = {2, 2, 2};  // large enough for a shadow
  Picture p = shot();
  // Uphill of the box, where a level shadow would lie under the ground,
  // against open slope further along the same row.
  Rgb beside = p.at(196, 112), open = p.at(250, 112);
  EXPECT_LT(beside.sum(), open.sum() * 85 / 100);
}

}  // namespace
}  // namespace enginetest
