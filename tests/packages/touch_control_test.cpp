/*
 * Checks that fingers on touch controls turn into the steer value of the engine's input. Controls
 * puts named controls on a canvas, sends pointer events with finger ids, and runs frames before
 * steer is read.
 */
#include <gtest/gtest.h>

#include "../engine/test_engine.h"
#include "engine/components/image.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "packages/vehicle/touch_control.h"

namespace enginetest {
namespace {

using engine::InputEvent;

// The on-screen arrows and the wheel on a canvas, held by fingers.
struct Controls {
  // Must stay above canvas, which is spawned from it during initialisation.
  TestEngine e;
  engine::GameObject& canvas = e.spawn("Canvas");

  Controls() { canvas.addComponent<engine::Canvas>(); }
  void control(const char* input, engine::Vec2 anchor) {
    engine::GameObject& o = e.spawn(input, &canvas);
    auto& r = o.addComponent<engine::RectTransform>();
    // Sharing one value for anchor and pivot sets the control flush in its corner: {0, 1} covers x
    // 0 to 200, with its middle at (100, 620).
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    r.size = {200, 200};
    o.addComponent<engine::Image>();
    o.addComponent<vehicle::TouchControl>().input = input;
  }
  void finger(InputEvent::Type type, int id, float x, float y) {
    e.pointer(type, x, y, id);
    e.frames(2);
  }
  float steer() const { return const_cast<Controls*>(this)->e.rt.input().steer; }
};

TEST(TouchControls, BothArrowsHeldCancelAndLettingOneGoLeavesTheOther) {
  Controls c;
  c.control("left", {0, 1});
  c.control("right", {1, 1});
  c.finger(InputEvent::Type::PointerDown, 1, 100, 620);
  EXPECT_EQ(c.steer(), -1);
  c.finger(InputEvent::Type::PointerDown, 2, 1180, 620);
  // Left gives -1 and right +1, which sum to 0.
  EXPECT_EQ(c.steer(), 0);
  c.finger(InputEvent::Type::PointerUp, 2, 1180, 620);
  EXPECT_EQ(c.steer(), -1);
  c.finger(InputEvent::Type::PointerUp, 1, 100, 620);
  EXPECT_EQ(c.steer(), 0);
}

TEST(TouchControls, TheWheelSteersAsFarAsTheFingerIsFromItsMiddle) {
  Controls c;
  c.control("wheel", {0.5f, 0.5f});  // 200 px wide around x 640
  c.finger(InputEvent::Type::PointerDown, 1, 690, 360);
  // (690 - 640) / 100 = 0.5, with 100 px being half the wheel's width.
  EXPECT_FLOAT_EQ(c.steer(), 0.5f);
  c.finger(InputEvent::Type::PointerMove, 1, 400, 360);  // beyond its edge
  // (400 - 640) / 100 = -2.4, clamped to -1. The finger keeps hold after leaving the wheel.
  EXPECT_FLOAT_EQ(c.steer(), -1);
  c.finger(InputEvent::Type::PointerUp, 1, 400, 360);
  EXPECT_FLOAT_EQ(c.steer(), 0);
}

}  // namespace
}  // namespace enginetest
