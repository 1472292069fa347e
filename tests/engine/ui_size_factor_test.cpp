// A canvas's size factor (the player's HUD size): elements grow or shrink
// about their anchors until two of them would meet or one would leave the
// screen, and never under the text floor.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/components/button.h"
#include "engine/components/image.h"
#include "engine/components/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shown_instead_of.h"
#include "engine/ui/ui_layout.h"
#include "test_engine.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Vec2;

// Elements are held within half a pixel of meeting, as the screens' checks allow.
constexpr float kPixel = 0.5f;

struct SizedScene {
  TestEngine e;
  GameObject& canvas = e.spawn("Canvas");
  engine::Canvas& c = canvas.addComponent<engine::Canvas>();

  // A plain element, anchored and pivoted at the same point.
  GameObject& element(const char* name, Vec2 anchor, Vec2 size, GameObject* parent = nullptr) {
    GameObject& o = e.spawn(name, parent ? parent : &canvas);
    auto& r = o.addComponent<engine::RectTransform>();
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    r.size = size;
    o.addComponent<engine::Image>();
    return o;
  }
  // A dimmed panel over the whole screen, as a pop-up is.
  GameObject& popUp(const char* name) {
    GameObject& o = e.spawn(name, &canvas);
    o.addComponent<engine::Image>();
    return o;
  }
  float width(GameObject& o, Vec2 screen = {1280, 720}) {
    engine::UiLayout layout;
    layout.build(e.rt.world(), screen);
    const engine::UiNode* n = layout.find(o);
    return n ? n->rect.w : -1;
  }
};

TEST(SizeFactor, GrowsUntilTwoElementsWouldMeetAndShrinksFreely) {
  // Two 400-wide corners of a 1280-wide screen meet at 1.6 times.
  struct Case {
    float factor;
    float width;
  } cases[] = {{1, 400},
               {1.5f, 600},
               {2, 640},
               {0.5f, 200},
               // A damaged factor is no factor.
               {std::numeric_limits<float>::quiet_NaN(), 400},
               {-1, 400},
               {0, 400}};
  for (const Case& k : cases) {
    SizedScene s;
    GameObject& left = s.element("Left", {0, 0}, {400, 100});
    GameObject& right = s.element("Right", {1, 0}, {400, 100});
    s.c.sizeFactor = k.factor;
    EXPECT_NEAR(s.width(left), k.width, kPixel) << k.factor;
    EXPECT_NEAR(s.width(right), k.width, kPixel) << k.factor;
  }
}

TEST(SizeFactor, HeldOnTheScreenAndBesideWhatDoesNotGrow) {
  SizedScene s;
  GameObject& wide = s.element("Wide", {0.5f, 0.5f}, {1000, 100});
  s.c.sizeFactor = 1.5f;
  EXPECT_NEAR(s.width(wide), 1280, kPixel) << "held where it would leave the screen";

  // Another canvas keeps its size and stands in the way.
  SizedScene t;
  GameObject& grows = t.element("Grows", {0, 0}, {400, 100});
  GameObject& other = t.e.spawn("Other");
  other.addComponent<engine::Canvas>();
  auto& r = t.e.spawn("Fixed", &other).addComponent<engine::RectTransform>();
  r.anchorMin = r.anchorMax = r.pivot = {0, 0};
  r.size = {100, 100};
  r.offset = {500, 0};
  t.c.sizeFactor = 1.3f;
  EXPECT_NEAR(t.width(grows), 500, kPixel);
}

TEST(SizeFactor, StackedElementsAndHiddenPopUpsDoNotHoldItBack) {
  SizedScene s;
  GameObject& base = s.element("Base", {0, 1}, {300, 300});
  s.element("OnIt", {0, 1}, {100, 100});  // lies on Base already: not in its way
  base.addComponent<engine::Button>();
  GameObject& panel = s.popUp("PopUp");
  GameObject& ok = s.element("Ok", {0.5f, 0.5f}, {200, 80}, &panel);
  ok.addComponent<engine::Button>();
  ok.component<engine::RectTransform>().offset = {-200, 0};  // x 340..540, y 320..400 at 1
  // A pop-up's card may cover the screen's own things: only its button counts.
  s.element("Card", {0.5f, 0.5f}, {600, 300}, &panel);
  s.c.sizeFactor = 2;
  panel.setActive(false);
  EXPECT_NEAR(s.width(base), 600, kPixel) << "while the pop-up is hidden";
  panel.setActive(true);
  // Base's right edge is at 300 t, the button's left at 640 - 300 t (it grows
  // too, about the middle): they meet at t = 1.067.
  EXPECT_NEAR(s.width(base), 320, kPixel) << "held short of the shown pop-up's button";
}

TEST(SizeFactor, ElementsShownInsteadOfEachOtherShareRoom) {
  // Left's right edge at 400 t meets Right's left at 1280 - 400 t at 1.6.
  for (bool instead : {false, true}) {
    SizedScene s;
    GameObject& controls = s.e.spawn("Controls", &s.canvas);  // a holder over the whole screen
    GameObject& left = s.element("Left", {0, 0}, {400, 100}, &controls);
    GameObject& door = s.element("Door", {1, 0}, {400, 100});
    if (instead) door.addComponent<engine::ShownInsteadOf>().other = controls.self();
    s.c.sizeFactor = 2;
    EXPECT_NEAR(s.width(left), instead ? 800 : 640, kPixel) << instead;
  }
}

TEST(SizeFactor, APopUpCanvasMayCoverWhatShowsButNotHideControls) {
  // A note of a canvas of its own, over the screen's middle, that does not grow.
  struct Case {
    bool popUp, control, letsPressesThrough;
    float width;
  } cases[] = {
      {false, false, true, 480},  // the note is a piece of the screen: Left meets it
      {true, false, true, 800},   // over a picture: no matter
      {true, true, true, 480},    // over a button it lets presses through to: hidden
      {true, true, false, 800},   // a face that takes the presses covers the button
  };
  for (const Case& k : cases) {
    SizedScene s;
    GameObject& left = s.element("Left", {0, 0.5f}, {400, 100});
    if (k.control) left.addComponent<engine::Button>();
    GameObject& over = s.e.spawn("Over");
    over.addComponent<engine::Canvas>().popUp = k.popUp;
    auto& r = s.e.spawn("Note", &over).addComponent<engine::RectTransform>();
    r.size = {320, 200};  // x 480..800 at the screen's middle
    r.gameObject()->addComponent<engine::Image>().takesPresses = !k.letsPressesThrough;
    s.c.sizeFactor = 2;
    EXPECT_NEAR(s.width(left), k.width, kPixel) << k.popUp << k.control << k.letsPressesThrough;
  }
}

TEST(SizeFactor, NeverShrinksTextUnderTheFloor) {
  SizedScene s;
  GameObject& label = s.element("Label", {0, 0}, {200, 40});
  label.addComponent<engine::Text>().size = 22;
  s.c.sizeFactor = 0.8f;
  // 640x360 scales the canvas by 0.5, which draws 22 at the 11 px floor already.
  EXPECT_NEAR(s.width(label, {640, 360}), 100, kPixel);
  EXPECT_NEAR(s.width(label), 160, kPixel);
}

}  // namespace
}  // namespace enginetest
