/*
 * Finds the point where a press on a button would land and says what prevents it: the button must
 * be in the layout, its centre on the screen, and the topmost element there within it.
 */
#include "app/scenario/screen_press.h"

#include <cstdio>

#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/ui/ui_layout.h"

namespace scenario {

namespace {

std::string pointText(engine::Vec2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g %g", p.x, p.y);
  return buf;
}

}  // namespace

bool pressPoint(engine::Runtime& rt, const engine::GameObject& button, engine::Vec2& at,
                std::string& why) {
  // The lookup and the hit test below both use this one fresh layout.
  const engine::UiLayout& layout = rt.ui().relayout(rt.world(), rt.screenSize());
  const engine::UiNode* node = layout.find(button);
  if (!node) {
    why = "a button that is not on a canvas";
    return false;
  }
  at = node->rect.center();
  engine::Vec2 screen = rt.screenSize();
  // The far edges are outside: on a screen 800 wide, x = 799.5 passes and x = 800 does not.
  if (at.x < 0 || at.y < 0 || at.x >= screen.x || at.y >= screen.y) {
    why = "a button off the screen, its centre at " + pointText(at);
    return false;
  }
  // A press lands on the topmost element there; the button's own label counts as the button.
  const engine::UiNode* top = layout.hit(at);
  if (!top) {
    why = "a button with no area on the screen";
    return false;
  }
  if (!engine::isWithin(top->object, button)) {
    why = "a button covered by #" + top->object->name() + " at " + pointText(at);
    return false;
  }
  return true;
}

}  // namespace scenario
