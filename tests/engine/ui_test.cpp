/*
 * Checks how a canvas places its elements and how presses, drags and keys reach them, on a small
 * scene built in code. Each test spawns elements under one canvas, changes a component or the
 * screen size, then reads back rectangles, click counts, held states or colours. Rectangles come
 * from a fresh layout at each reading, so a change shows there without running a frame. Input is
 * different: events are sent first, and a frame must run before their effect is checked.
 */
#include <gtest/gtest.h>

#include "engine/components/button.h"
#include "engine/components/image.h"
#include "engine/components/slider.h"
#include "engine/components/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/waiting_dots.h"
#include "test_engine.h"

namespace enginetest {
namespace {

using engine::InputEvent;
using engine::Vec2;

// A canvas with a button in the middle, built in code.
struct UiScene {
  TestEngine e;
  engine::GameObject& canvas = e.spawn("Canvas");

  UiScene() { canvas.addComponent<engine::Canvas>(); }

  // Anchor and pivot are the same point, so an element touches its anchor with its own matching
  // corner or middle: {1, 0} puts its top right corner in the screen's top right. A null parent
  // means the canvas.
  engine::GameObject& element(const char* name, Vec2 anchor, Vec2 size,
                              engine::GameObject* parent) {
    engine::GameObject& o = e.spawn(name, parent ? parent : &canvas);
    auto& r = o.addComponent<engine::RectTransform>();
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    r.size = size;
    o.addComponent<engine::Image>();
    return o;
  }
  // A button whose clicks a probe on it counts.
  engine::Button& button(engine::GameObject& o) {
    // The probe is added first because the binding needs a reference to it. Each click then calls
    // Ping by name and adds one entry to the probe's steps, which clicksOf counts.
    Probe& p = o.addComponent<Probe>();
    auto& b = o.addComponent<engine::Button>();
    b.onClick = engine::Binding(engine::refTo(p), "Ping");
    return b;
  }
  static std::size_t clicksOf(engine::GameObject& o) { return o.component<Probe>().steps.size(); }
  void pointer(InputEvent::Type type, float x, float y, int id = 0) { e.pointer(type, x, y, id); }
  // The element must be shown, since the found node is used without a null check. The reference
  // points into the layout, so tests copy the rectangle before asking for another.
  const engine::Rect& rect(engine::GameObject& o) {
    const engine::UiLayout& l = e.rt.ui().relayout(e.rt.world(), e.rt.screenSize());
    return l.find(o)->rect;
  }
};

TEST(UiLayout, AnchorsPivotAndCanvasScalePlaceElements) {
  UiScene s;
  engine::GameObject& corner = s.element("Corner", {1, 0}, {200, 100}, nullptr);
  corner.component<engine::RectTransform>().offset = {-10, 10};
  engine::GameObject& bar = s.element("Bar", {0, 1}, {0, 50}, nullptr);
  auto& r = bar.component<engine::RectTransform>();
  // With the anchors a whole screen apart, the width is that distance plus the size's own 0, so
  // 1280. The pivot at the bottom puts the top edge at 720 - 50.
  r.anchorMax = {1, 1};  // stretched along the bottom edge

  engine::Rect c = s.rect(corner);
  EXPECT_FLOAT_EQ(c.x, 1280 - 10 - 200);
  EXPECT_FLOAT_EQ(c.y, 10);
  engine::Rect b = s.rect(bar);
  EXPECT_FLOAT_EQ(b.w, 1280);
  EXPECT_FLOAT_EQ(b.y, 720 - 50);

  // Twice the reference size doubles sizes and offsets, anchored where they were.
  s.e.rt.setScreenSize({2560, 1440});
  c = s.rect(corner);
  EXPECT_FLOAT_EQ(c.w, 400);
  EXPECT_FLOAT_EQ(c.x, 2560 - 20 - 400);
}

// A small screen scales a canvas down only until its smallest text, shown or
// hidden, reaches the floor; from there its corners come together instead.
TEST(UiLayout, CanvasStopsShrinkingAtTheSmallestTextFloor) {
  UiScene s;
  engine::GameObject& corner = s.element("Corner", {1, 1}, {200, 100}, nullptr);
  corner.component<engine::RectTransform>().offset = {-10, -10};
  corner.addComponent<engine::Text>().size = 28;
  engine::GameObject& note = s.element("Note", {0, 0}, {100, 40}, nullptr);
  note.addComponent<engine::Text>().size = 16;
  note.setActive(false);

  s.e.rt.setScreenSize({1280, 720});
  EXPECT_FLOAT_EQ(s.rect(corner).w, 200) << "no floor where the texts are big enough";
  s.e.rt.setScreenSize({640, 360});
  // Half the reference size would scale the canvas by 0.5 and draw the hidden 16 text at 8 px. An
  // 11 px floor holds the scale at 11 / 16 = 0.6875, so the corner is 137.5 wide, not 100.
  const float floor = engine::kSmallestTextPixels / 16;
  engine::Rect c = s.rect(corner);
  EXPECT_FLOAT_EQ(c.w, 200 * floor);
  EXPECT_FLOAT_EQ(c.x + c.w, 640 - 10 * floor) << "still in its corner";
  EXPECT_FLOAT_EQ(c.y + c.h, 360 - 10 * floor);
}

TEST(UiEvents, ClickNeedsDownAndUpOnTheSameShownUncoveredButton) {
  UiScene s;
  engine::GameObject& o = s.element("Play", {0.5f, 0.5f}, {200, 80}, nullptr);
  engine::Button& b = s.button(o);
  auto clicks = [&] { return UiScene::clicksOf(o); };

  s.pointer(InputEvent::Type::PointerDown, 640, 360);
  s.e.frames(1);
  EXPECT_EQ(clicks(), 0u) << "a press lands on the release";
  EXPECT_TRUE(b.held);
  s.pointer(InputEvent::Type::PointerUp, 640, 360);
  s.e.frames(1);
  EXPECT_EQ(clicks(), 1u);

  // Released off the button: no click.
  s.pointer(InputEvent::Type::PointerDown, 640, 360);
  // All three events are handled within one frame, so their order alone decides that the release
  // fell outside the button.
  s.pointer(InputEvent::Type::PointerMove, 10, 10);
  s.pointer(InputEvent::Type::PointerUp, 10, 10);
  s.e.frames(1);
  EXPECT_EQ(clicks(), 1u);

  // A panel drawn over it takes the press.
  engine::GameObject& cover = s.element("Cover", {0.5f, 0.5f}, {400, 400}, nullptr);
  s.pointer(InputEvent::Type::PointerDown, 640, 360);
  s.pointer(InputEvent::Type::PointerUp, 640, 360);
  s.e.frames(1);
  EXPECT_EQ(clicks(), 1u);
  // The cover goes away first, so that only the button's own state can stop the next click.
  cover.setActive(false);
  b.interactable = false;
  s.pointer(InputEvent::Type::PointerDown, 640, 360);
  s.pointer(InputEvent::Type::PointerUp, 640, 360);
  s.e.frames(1);
  EXPECT_EQ(clicks(), 1u) << "a button that cannot be pressed is not clicked";
}

TEST(UiEvents, FingersHoldApartAndSlidersFollowTheirPointer) {
  UiScene s;
  engine::GameObject& pedal = s.element("Pedal", {1, 1}, {100, 100}, nullptr);
  engine::GameObject& left = s.element("Left", {0, 1}, {100, 100}, nullptr);
  engine::GameObject& sl = s.element("Slider", {0.5f, 0}, {400, 40}, nullptr);
  auto& slider = sl.addComponent<engine::Slider>();
  slider.setValue(0);

  // The third number tells the fingers apart: 1 presses the middle of the pedal and 2 that of the
  // left element, so lifting 2 must leave the pedal held.
  s.pointer(InputEvent::Type::PointerDown, 1230, 670, 1);
  s.pointer(InputEvent::Type::PointerDown, 50, 670, 2);
  s.e.frames(1);
  EXPECT_TRUE(s.e.rt.ui().held(pedal));
  EXPECT_TRUE(s.e.rt.ui().held(left));
  s.pointer(InputEvent::Type::PointerUp, 50, 670, 2);
  s.e.frames(1);
  EXPECT_TRUE(s.e.rt.ui().held(pedal));
  EXPECT_FALSE(s.e.rt.ui().held(left));

  s.pointer(InputEvent::Type::PointerDown, 440, 20, 0);
  // The slider spans x 440 to 840, so 740 is 300 of its 400 units along, which gives 0.75.
  s.pointer(InputEvent::Type::PointerMove, 740, 20, 0);
  s.e.frames(1);
  EXPECT_NEAR(slider.value(), 0.75f, 1e-4);
}

TEST(UiEvents, ShortcutPressesTheTopmostShownButtonWithIt) {
  UiScene s;
  engine::GameObject& under = s.element("Under", {0, 0}, {100, 100}, nullptr);
  engine::GameObject& over = s.element("Over", {1, 1}, {100, 100}, nullptr);
  for (auto* o : {&under, &over}) s.button(*o).shortcut = "Return";
  InputEvent key;
  key.key = "Return";
  s.e.rt.inputBackend().inject(key);
  s.e.frames(1);
  over.setActive(false);
  // The key goes up before it goes down again, making the second press a new one. The counts at
  // the end show that each press clicked one button: the upper while it was shown, then the lower.
  key.type = InputEvent::Type::KeyUp;
  s.e.rt.inputBackend().inject(key);
  key.type = InputEvent::Type::KeyDown;
  s.e.rt.inputBackend().inject(key);
  s.e.frames(1);
  EXPECT_EQ(UiScene::clicksOf(over), 1u);
  EXPECT_EQ(UiScene::clicksOf(under), 1u);
}

// A wait's dots light one after another, on real time: a cover shown while the
// game's clock is stopped or slowed must still move.
TEST(WaitingDots, TheLitDotMovesAlongTheRowWhileGameTimeStands) {
  UiScene s;
  engine::GameObject& row = s.element("Dots", {0.5f, 0.5f}, {96, 20}, nullptr);
  // Three dots share 1.2 seconds, so each leads for 0.4, the step at which the test samples them.
  row.addComponent<engine::WaitingDots>().period = 1.2f;
  std::vector<engine::Image*> dots;
  for (const char* name : {"Dot1", "Dot2", "Dot3"})
    dots.push_back(&s.element(name, {0.5f, 0.5f}, {18, 18}, &row).component<engine::Image>());
  s.e.rt.clock().setTimeScale(0);
  auto brightest = [&] {
    int best = 0;
    for (int i = 1; i < 3; ++i)
      if (dots[i]->color.a > dots[best]->color.a) best = i;
    return best;
  };
  std::vector<int> lit;
  for (int step = 0; step < 3; ++step) {
    s.e.seconds(0.4);
    lit.push_back(brightest());
    for (engine::Image* d : dots) EXPECT_GE(d->color.a, 0.2f);
  }
  // The samples are compared with each other and not with fixed dots, so it doesn't matter which
  // dot is lit first.
  EXPECT_NE(lit[0], lit[1]);
  EXPECT_NE(lit[1], lit[2]);
  EXPECT_NE(lit[0], lit[2]);
}

}  // namespace
}  // namespace enginetest
