#include "platform/gl/gl_api.h"
#include "platform/gl/gl_renderer.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/components/button.h"
#include "engine/components/camera.h"
#include "engine/components/image.h"
#include "engine/components/light.h"
#include "engine/components/material.h"
#include "engine/components/mesh_renderer.h"
#include "engine/components/particle_system.h"
#include "engine/components/rigidbody.h"
#include "engine/components/text.h"
#include "engine/render_quality.h"
#include "engine/test_engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "offscreen_window.h"
#include "platform/desktop/window.h"

namespace enginetest {
namespace {

struct Rgb {
  int r, g, b;
};

// A PNG read back as the player would see it.
struct Picture {
  int w = 0, h = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, stbi_image_free};
  Rgb at(int x, int y) const {
    const unsigned char* p = px.get() + (std::size_t(y) * w + x) * 4;
    return {p[0], p[1], p[2]};
  }
};

Picture load(const std::string& file) {
  Picture p;
  int n = 0;
  p.px.reset(stbi_load(file.c_str(), &p.w, &p.h, &n, 4));
  return p;
}

// A red box on a grey ground under a blue sky, lit from behind the eye, with
// a green badge in the top-left corner of the screen.
class RendererFixture : public ::testing::Test {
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
    auto& red = w.createMaterial("Red");
    red.color = {0.9f, 0.1f, 0.1f, 1};
    auto& grey = w.createMaterial("Grey");
    grey.color = {0.6f, 0.6f, 0.6f, 1};

    auto& cam = e.spawn("Camera");
    cam.setPosition({0, 2, -7});
    cam.setRotation(engine::Quat::fromEulerDegrees({8, 0, 0}));
    cam.addComponent<engine::Camera>().fieldOfView = 50;
    auto& sun = e.spawn("Sun");
    sun.setRotation(engine::Quat::fromEulerDegrees({50, 180, 0}));
    sun.addComponent<engine::Light>();
    auto& ground = e.spawn("Ground");
    auto& gr = ground.addComponent<engine::MeshRenderer>();
    gr.mesh = "plane";
    gr.size = {60, 1, 60};
    gr.material = engine::refTo(grey);
    auto& box = e.spawn("Box");
    box.setPosition({0, 1, 0});
    auto& br = box.addComponent<engine::MeshRenderer>();
    br.size = {2, 2, 2};
    br.material = engine::refTo(red);

    auto& canvas = e.spawn("Canvas");
    canvas.addComponent<engine::Canvas>();
    auto& badge = e.spawn("Badge", &canvas);
    auto& rt = badge.addComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.size = {160, 160};
    rt.offset = {40, 40};
    badge.addComponent<engine::Image>().color = {0.1f, 0.8f, 0.2f, 1};
    renderer = std::make_unique<platform::GlRenderer>(*window, e.rt);
  }

  // A still burst of twelve magenta puffs left of the box, at (77, 77) or so
  // on screen.
  engine::ParticleSystem& spawnBurst() {
    auto& burst = e.spawn("Burst", nullptr, false);
    burst.setPosition({-3, 1.5f, 0});
    auto& ps = burst.addComponent<engine::ParticleSystem>();
    ps.rate = 0;
    ps.bursts = {{0, 12}};
    ps.startSpeed = 0;
    ps.startSize = 1.5f;
    ps.startColor = {1, 0.1f, 1, 1};
    e.rt.world().awaken(burst);
    return ps;
  }

  Picture shot(bool held) {
    renderer->render(e.rt.world(), {held});
    // A file of this test's own: CTest runs the tests of this fixture side by
    // side, and a shared name let one read another's picture.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string file = (std::filesystem::temp_directory_path() /
                        ("switchback_renderer_" + std::string(test->name()) + "_" +
                         std::to_string(getpid()) + ".png"))
                           .string();
    std::string error;
    EXPECT_TRUE(renderer->screenshot(file, error)) << error;
    Picture p = load(file);
    if (!std::getenv("KEEP_SHOT")) std::filesystem::remove(file);
    return p;
  }

  TestEngine e;
  std::unique_ptr<platform::Window> window;
  std::unique_ptr<platform::GlRenderer> renderer;
};

TEST_F(RendererFixture, TheScreenshotShowsTheBoxTheSkyTheGroundAndTheBadge) {
  Picture p = shot(false);
  ASSERT_EQ(p.w, 320);
  ASSERT_EQ(p.h, 180);
  Rgb box = p.at(160, 95), sky = p.at(160, 5), ground = p.at(300, 170), badge = p.at(20, 20);
  EXPECT_GT(box.r, box.g + 60);
  EXPECT_GT(box.r, box.b + 60);
  EXPECT_GT(sky.b, sky.r + 40);
  EXPECT_NEAR(ground.r, ground.g, 12);
  EXPECT_NEAR(ground.g, ground.b, 12);
  EXPECT_GT(ground.r, 60);
  EXPECT_GT(badge.g, 150);
  EXPECT_LT(badge.r, 60);
}

TEST_F(RendererFixture, ARendererOfGeneratedGeometryDrawsNothingOfItsOwn) {
  engine::GameObject* box = e.rt.world().find("Box").tryGet();
  ASSERT_TRUE(box);
  box->component<engine::MeshRenderer>().mesh = std::string(engine::kGeneratedMesh);
  Picture p = shot(false);
  ASSERT_EQ(p.w, 320);
  // Where the red box stood, the sky and the ground show through.
  for (int y : {60, 95, 120}) {
    Rgb at = p.at(160, y);
    EXPECT_LT(at.r, at.g + 40) << "y " << y;
  }
}

TEST_F(RendererFixture, AGaugeShowsOnlyItsFilledPart) {
  auto& gauge = e.spawn("Gauge", e.rt.world().find("Canvas").get());
  auto& rt = gauge.addComponent<engine::RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = {1, 0};
  rt.size = {400, 80};
  rt.offset = {-40, 40};
  auto& img = gauge.addComponent<engine::Image>();
  img.color = {1, 1, 1, 1};
  img.fillMethod = "horizontal";
  img.setFill(0.5f);
  Picture p = shot(false);
  // The gauge spans x 210..310 and y 10..30 on this small screen.
  Rgb filled = p.at(235, 20), empty = p.at(285, 20);
  EXPECT_GT(filled.r + filled.g + filled.b, 740);
  EXPECT_LT(empty.r + empty.g + empty.b, 700);
}

TEST_F(RendererFixture, AHeldGameIsDimmedWithANoteInTheMiddle) {
  Picture lit = shot(false);
  Picture held = shot(true);
  Rgb a = lit.at(160, 5), b = held.at(160, 5);
  EXPECT_LT(b.r + b.g + b.b, (a.r + a.g + a.b) * 6 / 10);
  // The note is light text on a dark pill: its row holds both.
  int light = 0, dark = 0;
  for (int x = 120; x < 200; ++x) {
    Rgb c = held.at(x, 90);
    int l = c.r + c.g + c.b;
    light += l > 500;
    dark += l < 120;
  }
  EXPECT_GT(light, 3);
  EXPECT_GT(dark, 3);
}

// A screen's backdrop (a plain image over all of it, lowest of the UI, as
// the splash and the loading screens have) is cleared in rather than drawn:
// the picture must be the same, with what lies over it still drawn and a
// see-through backdrop still letting the view show.
TEST_F(RendererFixture, AScreensBackdropHidesTheViewUnlessSeeThroughAndTextShowsOverIt) {
  engine::GameObject& canvas = *e.rt.world().find("Canvas");
  e.rt.world().find("Badge")->setActive(false);
  auto& backdrop = e.spawn("Backdrop", &canvas);
  engine::Image& face = backdrop.addComponent<engine::Image>();
  auto& label = e.spawn("Label", &canvas);
  auto& lt = label.addComponent<engine::RectTransform>();
  lt.anchorMin = lt.anchorMax = lt.pivot = {0, 0};
  lt.size = {560, 160};  // top left, x 10..150, y 10..50, clear of the box
  lt.offset = {40, 40};
  engine::Text& text = label.addComponent<engine::Text>();
  text.text = "WWWW";
  text.size = 160;
  text.color = {1, 1, 1, 1};
  auto white = [](const Picture& p) {
    int n = 0;
    for (int y = 10; y < 50; ++y)
      for (int x = 10; x < 150; ++x) n += p.at(x, y).b > 240 && p.at(x, y).r > 240;
    return n;
  };

  face.color = {0.2f, 0.4f, 0.6f, 1};
  Picture opaque = shot(false);
  ASSERT_EQ(opaque.w, 320);
  for (auto [x, y] : {std::pair{2, 2}, {317, 177}, {160, 170}, {300, 95}}) {
    EXPECT_NEAR(opaque.at(x, y).r, 51, 1) << x << "," << y;
    EXPECT_NEAR(opaque.at(x, y).g, 102, 1) << x << "," << y;
    EXPECT_NEAR(opaque.at(x, y).b, 153, 1) << x << "," << y;
  }
  EXPECT_GT(white(opaque), 200);

  // Half see-through: half the view, half the backdrop's colour.
  face.color = {0.2f, 0.4f, 0.6f, 0.5f};
  Picture seeThrough = shot(false);
  backdrop.setActive(false);
  Picture view = shot(false);
  for (auto [x, y] : {std::pair{160, 95}, {300, 5}, {300, 170}}) {
    EXPECT_NEAR(seeThrough.at(x, y).r, (view.at(x, y).r + 51) / 2, 3) << x << "," << y;
    EXPECT_NEAR(seeThrough.at(x, y).b, (view.at(x, y).b + 153) / 2, 3) << x << "," << y;
  }
  EXPECT_GT(white(seeThrough), 200);
}

TEST_F(RendererFixture, ABodyHasASoftShadowOnTheGroundBelowIt) {
  auto& body = e.rt.world().find("Box")->addComponent<engine::Rigidbody>();
  (void)body;
  Picture p = shot(false);
  // Just in front of the box's foot against the open ground to the side.
  Rgb near = p.at(160, 128), far = p.at(40, 128);
  EXPECT_LT(near.r + near.g + near.b, (far.r + far.g + far.b) * 85 / 100);
}

TEST_F(RendererFixture, AHeadlightLightsTheGroundItPointsAt) {
  engine::World& w = e.rt.world();
  w.find("Sun")->component<engine::Light>().enabled = false;
  w.find("Box")->setActive(false);
  w.ambient = {0.1f, 0.1f, 0.1f, 1};
  auto& lamp = e.spawn("Lamp");
  lamp.setPosition({-2, 3, -2});
  lamp.setRotation(engine::Quat::fromEulerDegrees({90, 0, 0}));  // straight down
  auto& l = lamp.addComponent<engine::Light>();
  l.type = "spot";
  l.intensity = 2;
  l.range = 12;
  l.spotAngle = 70;
  Picture p = shot(false);
  // Below the lamp (left of the middle) against the same row on the right.
  Rgb lit = p.at(95, 118), dark = p.at(225, 118);
  EXPECT_GT(lit.r + lit.g + lit.b, (dark.r + dark.g + dark.b) * 2);
}

TEST_F(RendererFixture, AtHalfRenderScaleThePictureIsTheSameInTheLarge) {
  setenv("SWITCHBACK_RENDER_SCALE", "0.5", 1);
  renderer = std::make_unique<platform::GlRenderer>(*window, e.rt);
  unsetenv("SWITCHBACK_RENDER_SCALE");
  ASSERT_FLOAT_EQ(renderer->renderScale(), 0.5f);
  Picture p = shot(false);
  ASSERT_EQ(p.w, 320);
  Rgb box = p.at(160, 95), sky = p.at(160, 5), badge = p.at(20, 20);
  EXPECT_GT(box.r, box.g + 60);
  EXPECT_GT(sky.b, sky.r + 40);
  // The UI is drawn at full resolution over the scaled view.
  EXPECT_GT(badge.g, 150);
}

// A canvas whose units are the 320x180 window's own pixels, and a light,
// rounded button on it over the sky: x 110..210, y 10..50.
engine::GameObject& spawnButton(TestEngine& e) {
  auto& canvas = e.spawn("PixelCanvas");
  canvas.addComponent<engine::Canvas>().referenceResolution = {320, 180};
  auto& button = e.spawn("Button", &canvas);
  auto& rt = button.addComponent<engine::RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
  rt.size = {100, 40};
  rt.offset = {110, 10};
  auto& img = button.addComponent<engine::Image>();
  img.shape = "rounded";
  img.radius = 8;
  img.color = {0.9f, 0.9f, 0.9f, 1};
  button.addComponent<engine::Button>();
  return button;
}

TEST_F(RendererFixture, AButtonCastsASoftShadowBelowItAndNoneAbove) {
  spawnButton(e);
  Picture p = shot(false);
  ASSERT_EQ(p.w, 320);
  auto brightness = [&](int x, int y) {
    Rgb c = p.at(x, y);
    return c.r + c.g + c.b;
  };
  // Against the open sky in the same row, right of the button.
  EXPECT_GT(brightness(160, 30), 650);                           // the button
  EXPECT_LT(brightness(160, 53), brightness(260, 53) * 9 / 10);  // its shadow, just below
  EXPECT_LT(brightness(160, 57), brightness(260, 57));           // fading out
  EXPECT_NEAR(brightness(160, 60), brightness(260, 60), 6);      // and gone
  EXPECT_NEAR(brightness(160, 7), brightness(260, 7), 6);        // nothing above it
  EXPECT_NEAR(brightness(107, 30), brightness(260, 30), 6);      // nor to the side past it
  EXPECT_LT(brightness(211, 45), brightness(260, 45));           // where it reaches to the side
}

// At half the render scale the UI is kept from frame to frame and drawn
// again only where it changed: whatever changes shows in the next frame,
// and nothing of what was there before stays behind.
TEST_F(RendererFixture, AKeptUiShowsEachChangeAtOnceAndLeavesNothingBehind) {
  setenv("SWITCHBACK_RENDER_SCALE", "0.5", 1);
  renderer = std::make_unique<platform::GlRenderer>(*window, e.rt);
  unsetenv("SWITCHBACK_RENDER_SCALE");
  engine::GameObject& button = spawnButton(e);
  auto& label = e.spawn("Label", &button);
  auto& lt = label.addComponent<engine::RectTransform>();
  lt.anchorMin = {0, 0};
  lt.anchorMax = {1, 1};
  lt.size = {0, 0};
  engine::Text& text = label.addComponent<engine::Text>();
  text.text = "1111";
  text.size = 24;
  text.color = {0, 0, 0, 1};
  engine::GameObject& badge = *e.rt.world().find("Badge");
  auto ink = [](const Picture& p) {  // dark pixels on the button
    int n = 0;
    for (int y = 14; y < 47; ++y)
      for (int x = 114; x < 207; ++x) n += p.at(x, y).r < 100;
    return n;
  };
  Picture before = shot(false);
  ASSERT_EQ(before.w, 320);
  ASSERT_GT(before.at(20, 20).g, 150);
  ASSERT_GT(ink(before), 20);
  struct Case {
    const char* what;
    std::function<void()> change, undo;
    std::function<void(const Picture&)> check;
  };
  const Case cases[] = {
      {"the badge moved down",
       [&] {
         badge.component<engine::RectTransform>().offset = {40, 400};
       },
       [&] {
         badge.component<engine::RectTransform>().offset = {40, 40};
       },
       [&](const Picture& p) {
         EXPECT_LT(p.at(20, 20).g, p.at(20, 20).b);  // the sky where it was
         EXPECT_GT(p.at(30, 120).g, p.at(30, 120).r + 100);
       }},
      {"the badge turned red",
       [&] {
         badge.component<engine::Image>().color = {0.9f, 0.1f, 0.1f, 1};
       },
       [&] {
         badge.component<engine::Image>().color = {0.1f, 0.8f, 0.2f, 1};
       },
       [&](const Picture& p) { EXPECT_GT(p.at(20, 20).r, p.at(20, 20).g + 100); }},
      {"the badge went", [&] { badge.setActive(false); }, [&] { badge.setActive(true); },
       [&](const Picture& p) { EXPECT_LT(p.at(20, 20).g, p.at(20, 20).b); }},
      // Digits are as wide as each other: the label's texture is drawn again
      // in place, at the same size.
      {"the label changed its digits", [&] { text.text = "8888"; }, [&] { text.text = "1111"; },
       [&](const Picture& p) { EXPECT_GT(ink(p), ink(before) * 3 / 2); }},
  };
  for (const Case& c : cases) {
    c.change();
    c.check(shot(false));
    c.undo();
    Picture back = shot(false);
    for (int y = 2; y < 180; y += 4)
      for (int x = 2; x < 320; x += 4) {
        ASSERT_NEAR(back.at(x, y).r, before.at(x, y).r, 2) << c.what << " at " << x << "," << y;
        ASSERT_NEAR(back.at(x, y).g, before.at(x, y).g, 2) << c.what << " at " << x << "," << y;
      }
  }
}

TEST_F(RendererFixture, ABurstOfParticlesShowsWhereItWasEmittedAndNowhereElse) {
  Picture before = shot(false);
  engine::ParticleSystem& ps = spawnBurst();
  e.frames(2);
  ASSERT_EQ(ps.particles().size(), 12u);
  Picture after = shot(false);
  // The burst's point is left of the box on screen, at (77, 77) or so; its
  // mirror image right of the box stays as it was.
  Rgb at = after.at(77, 78), was = before.at(77, 78);
  EXPECT_GT(at.r, at.g + 100);
  EXPECT_GT(at.b, at.g + 100);
  EXPECT_NEAR(was.r, was.g, 12);  // the grey ground before
  Rgb right = after.at(243, 78), rightWas = before.at(243, 78);
  EXPECT_NEAR(right.r, rightWas.r, 2);
  EXPECT_NEAR(right.g, rightWas.g, 2);
}

// What each part of a cheaper picture takes away, against the full picture:
// the shadow under a body, an effect's particles, and what stands past the
// shortened haze.
TEST_F(RendererFixture, ACheaperQualityLeavesOutWhatItTurnsOff) {
  engine::World& w = e.rt.world();
  w.find("Box")->addComponent<engine::Rigidbody>();
  spawnBurst();
  auto& far = e.spawn("Far");
  far.setPosition({25, 12, 130});
  auto& fr = far.addComponent<engine::MeshRenderer>();
  fr.size = {20, 20, 20};
  fr.material = engine::refTo(*w.find("Box")->component<engine::MeshRenderer>().material);
  e.frames(2);
  auto brightness = [](Rgb c) { return c.r + c.g + c.b; };
  struct Case {
    const char* what;
    engine::RenderQuality quality;
    bool shadow, particles, farBox;
  };
  const Case cases[] = {
      {"the full picture", {1, true, 1, 1}, true, true, true},
      {"no shadows", {1, false, 1, 1}, false, true, true},
      {"no particles", {1, true, 0, 1}, true, false, true},
      {"a short view", {1, true, 1, 0.3f}, true, true, false},
  };
  for (const Case& c : cases) {
    e.rt.setRenderQuality(c.quality);
    Picture p = shot(false);
    ASSERT_EQ(p.w, 320) << c.what;
    // Just in front of the box's foot against the open ground to the side.
    const bool shadow = brightness(p.at(160, 128)) < brightness(p.at(40, 128)) * 85 / 100;
    const Rgb puff = p.at(77, 78);
    const bool particles = puff.r > puff.g + 100 && puff.b > puff.g + 100;
    // The far box stands up and to the right, against the sky.
    const Rgb box = p.at(195, 48);
    const bool farBox = box.r > box.b;
    EXPECT_EQ(shadow, c.shadow) << c.what;
    EXPECT_EQ(particles, c.particles) << c.what;
    EXPECT_EQ(farBox, c.farBox) << c.what;
  }
}

// At half the resolution the textures are kept without their sharpest
// level, repainted when the quality changes: the ground looks the same in the
// large, and comes back exactly as it was at full resolution.
TEST_F(RendererFixture, TexturesKeptAtHalfDetailLookTheSameAndComeBackWhole) {
  engine::MeshRenderer& ground = e.rt.world().find("Ground")->component<engine::MeshRenderer>();
  auto& checker = e.rt.world().createMaterial("Checker");
  checker.color = {0.6f, 0.6f, 0.6f, 1};
  checker.texture = "checker";
  ground.material = engine::refTo(checker);
  // The ground in front of the box, left and right of it, in bands.
  auto mean = [](const Picture& p) {
    long sum = 0, n = 0;
    for (int y = 130; y < 175; y += 3)
      for (int x = 10; x < 310; x += 3, ++n) sum += p.at(x, y).r + p.at(x, y).g + p.at(x, y).b;
    return double(sum) / double(n);
  };
  e.rt.setRenderQuality({1, true, 1, 1});
  Picture full = shot(false);
  e.rt.setRenderQuality({0.5f, true, 1, 1});
  Picture half = shot(false);
  e.rt.setRenderQuality({1, true, 1, 1});
  Picture again = shot(false);
  ASSERT_EQ(full.w, 320);
  EXPECT_GT(mean(full), 60);  // textured, not black
  EXPECT_NEAR(mean(half), mean(full), mean(full) * 0.08);
  for (int y = 120; y < 180; y += 7)
    for (int x = 0; x < 320; x += 11) {
      EXPECT_NEAR(again.at(x, y).r, full.at(x, y).r, 1) << x << "," << y;
      EXPECT_NEAR(again.at(x, y).g, full.at(x, y).g, 1) << x << "," << y;
    }
}

TEST_F(RendererFixture, TheRenderScaleVariableHoldsTheScaleWhateverTheQualitySays) {
  e.rt.setRenderQuality({0.5f, true, 1, 1});
  EXPECT_FLOAT_EQ(renderer->renderScale(), 0.5f);
  EXPECT_EQ(shot(false).w, 320);
  setenv("SWITCHBACK_RENDER_SCALE", "0.75", 1);
  renderer = std::make_unique<platform::GlRenderer>(*window, e.rt);
  unsetenv("SWITCHBACK_RENDER_SCALE");
  EXPECT_FLOAT_EQ(renderer->renderScale(), 0.75f);
  e.rt.setRenderQuality({1, true, 1, 1});
  EXPECT_FLOAT_EQ(renderer->renderScale(), 0.75f);
}

}  // namespace
}  // namespace enginetest
