#include "app/game.h"
#include "app/scenario/runner.h"
#include "app/scenario/screen_press.h"
#include "app/scenario/walker.h"
#include "engine/components/button.h"
#include "engine/runtime.h"

namespace scenario {

namespace {

engine::InputEvent mouse(engine::InputEvent::Type type, engine::Vec2 at) {
  engine::InputEvent e;
  e.type = type;
  e.pointer = 0;
  e.x = at.x;
  e.y = at.y;
  return e;
}

}  // namespace

Step Runner::click(const Command& c) {
  Walker walker(game_.runtime(), &kept_);
  Walk w = walker.walk(c.path);
  const std::string want = "a shown, interactable button at " + c.path.text;
  if (!w.ok()) co_return fail(c, want, "nothing: " + w.failure());
  engine::GameObject* o = w.node->asObject();
  engine::Button* b = o ? o->getComponent<engine::Button>().tryGet() : nullptr;
  if (!b) co_return fail(c, want, w.node->text() + ", which has no button");
  if (!o->activeInHierarchy()) co_return fail(c, want, "a button that is not shown");
  if (!b->interactable) co_return fail(c, want, "a button that is not interactable");
  if (game_.runtime().renderer().windowed()) co_return co_await clickOnScreen(c, *o, want);
  if (const auto& direct = Extensions::get().direct)
    direct(*o, std::nullopt, [b] { return b->press(); });
  else
    b->press();
  co_return true;
}

// In a window a click takes two frames where a headless one takes none: the
// pointer goes down in the first and up in the second, and the button acts
// in the second, before the behaviours update. So the game is left where a
// headless `click` then `frames 1` leaves it, with one frame more before.
Step Runner::clickOnScreen(const Command& c, const engine::GameObject& button,
                           const std::string& want) {
  engine::Runtime& rt = game_.runtime();
  engine::Vec2 at;
  std::string why;
  if (!pressPoint(rt, button, at, why)) co_return fail(c, want, why);
  pointer_ = at;
  rt.inputBackend().inject(mouse(engine::InputEvent::Type::PointerDown, at));
  if (!co_await frame()) co_return false;
  rt.inputBackend().inject(mouse(engine::InputEvent::Type::PointerUp, at));
  co_return co_await frame();
}

}  // namespace scenario
