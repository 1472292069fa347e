/*
 * Applies the player's stored controls once, at start: the bound keys become the input's key map,
 * and one stored scale goes to every HUD canvas.
 */
#include "level/control_settings.h"

#include "engine/runtime.h"
#include "state/key_bindings.h"
#include "state/stored_settings.h"

namespace game {

const engine::ClassInfo& ControlSettings::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<ControlSettings, engine::Behaviour>("ControlSettings")
          .field("hud", &ControlSettings::hud)
          .build();
  return info;
}

void ControlSettings::start() {
  const engine::Store& store = engine::store();
  engine::input().keyMap().set(state::keyMapOf(state::boundKeysOf(store)));
  const float size = state::hudScaleOf(store);
  // Empty entries in the list are skipped, so the others still get their size.
  for (long i = 0; i < hud.size(); ++i)
    if (engine::Canvas* c = hud[i].tryGet()) c->sizeFactor = size;
}

}  // namespace game
