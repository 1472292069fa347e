/*
 * Opens a menu object carrying GraphicsDefaultPick and checks which quality ends up in the store
 * after some frames. Whether the runtime offers frame timing decides the path: timed frames lead
 * to a measured choice, otherwise a fixed one is kept at once. SlowRenderer makes the frames
 * dependably slow.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/test_engine.h"
#include "frontend/graphics_default_pick.h"
#include "state/graphics_settings.h"
#include "state/keys.h"

namespace {

// A window whose every frame takes at least this long to draw.
class SlowRenderer : public engine::NullRenderer {
 public:
  explicit SlowRenderer(int ms) : ms_(ms) {}
  void render(const engine::World&, const engine::FrameInfo&) override {
    // sleep_for waits at least the time asked, so the cost of a 15 ms frame can be checked against
    // a lower bound of 15'000.
    std::this_thread::sleep_for(std::chrono::milliseconds(ms_));
  }
  bool windowed() const override { return true; }

 private:
  int ms_;
};

struct Menu {
  enginetest::TestEngine e;
  void open() {
    auto& o = e.spawn("GraphicsDefault", nullptr, false);
    auto& pick = o.addComponent<game::GraphicsDefaultPick>();
    // Two skipped and five timed frames make seven. Four frames are too few to choose; the six
    // after them are enough.
    pick.skipFrames = 2;
    pick.timedFrames = 5;
    e.rt.world().awaken(o);
  }
  bool stored() { return state::graphicsQualityChosen(e.rt.store()); }
};

TEST(GraphicsDefaultPick, ASlowMachinesFirstMenuTimesItsFramesAndKeepsLow) {
  Menu m;
  m.e.rt.setRenderer(std::make_unique<SlowRenderer>(15));
  m.e.rt.offerFrameTiming(true);
  m.open();
  m.e.frames(4);
  // Still timing: nothing is kept from a handful of frames.
  EXPECT_FALSE(m.stored());
  EXPECT_GE(m.e.rt.lastFrameCost(), 15'000);
  m.e.frames(6);
  ASSERT_TRUE(m.stored());
  EXPECT_EQ(m.e.rt.store().getInt(state::keys::graphicsQuality), state::kLowQuality);
  EXPECT_FLOAT_EQ(m.e.rt.renderQuality().scale, 0.5f);
  EXPECT_FALSE(m.e.rt.renderQuality().shadows);
  // Done timing: frames go untimed again, and a later menu chooses nothing.
  m.e.frames(1);
  EXPECT_EQ(m.e.rt.lastFrameCost(), -1);
  m.e.rt.store().setInt(state::keys::graphicsQuality, state::kMediumQuality);
  // A second menu finds a quality already stored and has to leave it alone.
  m.open();
  m.e.frames(10);
  EXPECT_EQ(m.e.rt.store().getInt(state::keys::graphicsQuality), state::kMediumQuality);
  EXPECT_EQ(m.e.rt.lastFrameCost(), -1);
}

TEST(GraphicsDefaultPick, WhereFramesAreNotTimedTheUntimedQualityIsKeptAtOnce) {
  Menu m;
  m.e.rt.setRenderer(std::make_unique<SlowRenderer>(15));
  m.open();
  m.e.frames(1);
  ASSERT_TRUE(m.stored());
  EXPECT_EQ(m.e.rt.store().getInt(state::keys::graphicsQuality), state::kUntimedQuality);
  EXPECT_EQ(m.e.rt.lastFrameCost(), -1);
}

TEST(GraphicsDefaultPick, AMenuLeftBeforeItHasSeenEnoughStopsTimingAndKeepsNothing) {
  Menu m;
  m.e.rt.offerFrameTiming(true);
  m.open();
  m.e.frames(3);
  // Three of the seven frames have run, so it is switched off in the middle of timing.
  m.e.rt.world().find("GraphicsDefault")->setActive(false);
  m.e.frames(1);
  EXPECT_EQ(m.e.rt.lastFrameCost(), -1);
  EXPECT_FALSE(m.stored());
}

}  // namespace
