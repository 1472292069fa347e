// A steady scene is drawn without a single allocation of the renderer's own:
// every list it fills each frame keeps its storage from the frame before.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/components/camera.h"
#include "engine/components/image.h"
#include "engine/components/light.h"
#include "engine/components/material.h"
#include "engine/components/mesh_renderer.h"
#include "engine/components/particle_system.h"
#include "engine/components/rigidbody.h"
#include "engine/components/text.h"
#include "engine/geometry/generated_mesh.h"
#include "engine/particles/particle_stepper.h"
#include "engine/test_engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "offscreen_window.h"
#include "platform/desktop/window.h"
#include "platform/gl/gl_renderer.h"

// The sanitizers bring allocators of their own, which a counting one here
// would fight: the count is taken in plain builds only.
#if !defined(__SANITIZE_ADDRESS__)

namespace {
// Holds the running total of calls to the replaced operator new below. Each test builds its scene,
// draws warm-up frames so that storage can reach its working size, reads the total, draws more
// frames and expects the difference to be zero. It is atomic because operator new may be called
// from any thread.
std::atomic<long> g_news{0};
}

// Counted for the whole test program; only this file's test reads the count.
void* operator new(std::size_t n) {
  // Relaxed order is enough: only the total matters, and no other data is handed over through it.
  g_news.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like running out of memory here, so a request for
  // zero bytes asks for one.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Must pair with the malloc above. The library's default array forms forward to these operators,
// so new[] is counted as well.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace enginetest {
namespace {

TEST(GlRendererFrames, ASteadySceneAllocatesNothingPerFrame) {
  std::string error;
  auto window = openOffscreenWindow(160, 90, error);
  // The skip returns from the test, so the window is not null from here on.
  if (!window) GTEST_SKIP() << "no offscreen window here: " << error;
  TestEngine e;
  engine::World& w = e.rt.world();
  e.rt.setScreenSize(window->pixelSize());
  auto& mat = w.createMaterial("Road");
  mat.texture = "asphalt";
  auto& cam = e.spawn("Camera");
  cam.setPosition({0, 3, -8});
  cam.addComponent<engine::Camera>();
  e.spawn("Sun").addComponent<engine::Light>();
  auto& lamp = e.spawn("Lamp");
  lamp.addComponent<engine::Light>().type = "spot";
  // Five columns and four rows: i = 7 lands at x = 0, z = 3. Every fourth box, five in all, gets a
  // body.
  for (int i = 0; i < 20; ++i) {
    auto& b = e.spawn("Box");
    b.setPosition({float(i % 5) * 2 - 4, 1, float(i / 5) * 3});
    b.addComponent<engine::MeshRenderer>().material = engine::refTo(mat);
    if (i % 4 == 0) b.addComponent<engine::Rigidbody>();
  }
  auto& ground = e.spawn("Ground");
  auto& gr = ground.addComponent<engine::MeshRenderer>();
  gr.mesh = "plane";
  gr.size = {50, 1, 50};
  // Generated ground under the bodies' shadows: a part in its own material,
  // one in its renderer's, triangles and a grid of heights.
  auto& land = e.spawn("Land");
  auto& lr = land.addComponent<engine::MeshRenderer>();
  lr.mesh = "generated";
  lr.material = engine::refTo(mat);
  auto& generated = land.addComponent<engine::GeneratedMesh>();
  auto quad = std::make_shared<engine::Geometry>();
  // Corners go x first, then z, so the index triples below make two triangles that share the edge
  // 1-2 and wind to face up.
  for (float z : {-10.0f, 10.0f})
    for (float x : {-10.0f, 10.0f}) quad->vertices.push_back({{x, 0.02f, z}, {0, 1, 0}, {x, z}});
  quad->indices = {0, 2, 1, 1, 2, 3};
  quad->computeBounds();
  generated.parts.push_back({quad, {}, true});
  generated.parts.push_back({quad, engine::refTo(mat), false});
  generated.collider = quad;
  auto grid = std::make_shared<engine::HeightGrid>();
  // Three samples 10 m apart from -10 reach 10, the same square as the quad, and need 3 * 3 = 9
  // heights.
  grid->columns = grid->rows = 3;
  grid->cell = 10;
  grid->origin = {-10, 0, -10};
  grid->heights.assign(9, 0.01f);
  generated.heights = grid;
  // The version stays at 1 from here on, so the counted frames see no change of geometry.
  generated.version = 1;
  auto& smoke = e.spawn("Smoke");
  smoke.addComponent<engine::ParticleSystem>().loop = true;
  auto& canvas = e.spawn("Canvas");
  canvas.addComponent<engine::Canvas>();
  auto& label = e.spawn("Label", &canvas);
  label.addComponent<engine::RectTransform>();
  label.addComponent<engine::Image>().sprite = "coin";
  label.addComponent<engine::Text>().text = "1,000";
  smoke.component<engine::ParticleSystem>().play();

  platform::GlRenderer renderer(*window, e.rt);
  // Even frames are drawn held and odd ones not, so both ways of drawing are warmed up before the
  // count is read.
  for (int i = 0; i < 5; ++i) renderer.render(w, {i % 2 == 0});
  long before = g_news.load();
  for (int i = 0; i < 20; ++i) renderer.render(w, {i % 2 == 0});
  EXPECT_EQ(g_news.load() - before, 0);
}

TEST(GlRendererFrames, PlayingEffectsAllocateNothingPerFrame) {
  std::string error;
  auto window = openOffscreenWindow(160, 90, error);
  if (!window) GTEST_SKIP() << "no offscreen window here: " << error;
  TestEngine e;
  engine::World& w = e.rt.world();
  e.rt.setScreenSize(window->pixelSize());
  auto& cam = e.spawn("Camera");
  cam.setPosition({0, 3, -8});
  cam.addComponent<engine::Camera>();
  // Spawned asleep, so the settings below are in place before awaken.
  auto& smoke = e.spawn("Smoke", nullptr, false);
  auto& ps = smoke.addComponent<engine::ParticleSystem>();
  ps.loop = true;
  // With 0.4 s of life about 120 particles are alive, plus up to 40 from a burst, which stays
  // below the limit of 500.
  ps.rate = 300;
  ps.duration = 0.5f;
  ps.bursts = {{0, 40}};
  ps.startLifetime = 0.4f;
  ps.maxParticles = 500;
  auto& rain = e.spawn("Rain", nullptr, false);
  auto& drops = rain.addComponent<engine::ParticleSystem>();
  drops.loop = true;
  drops.followView = true;
  drops.shapeSize = {10, 6, 10};
  drops.rate = 400;
  drops.startLifetime = 0.5f;
  drops.stretch = 0.05f;
  drops.sprite = "streak";
  drops.blend = "add";
  drops.maxParticles = 300;
  w.awaken(smoke);
  w.awaken(rain);

  platform::GlRenderer renderer(*window, e.rt);
  auto frame = [&] {
    engine::stepParticles(w, 1.0f / 60);
    renderer.render(w, {false});
  };
  // One second of steps: two loops of the smoke, so bursts and expiries have both happened before
  // counting.
  for (int i = 0; i < 60; ++i) frame();
  // Without live particles the zero below would prove nothing.
  ASSERT_GT(ps.particles().size(), 50u);
  long before = g_news.load();
  // Half a second, a whole loop of the smoke.
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(g_news.load() - before, 0);
}

}  // namespace
}  // namespace enginetest

#endif  // !__SANITIZE_ADDRESS__
