/*
 * At awake, switches its own object off unless the current level number is in the list, so an
 * empty list hides it in every level.
 */
#include "world/active_in_levels.h"

#include <algorithm>

#include "engine/object.h"
#include "frontend/main_menu.h"

namespace game {

const engine::ClassInfo& ActiveInLevels::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<ActiveInLevels, engine::Behaviour>("ActiveInLevels")
          .field("levels", &ActiveInLevels::levels)
          .build();
  return info;
}

void ActiveInLevels::awake() {
  const auto& l = levels.items();
  if (std::find(l.begin(), l.end(), MainMenu::levelNo) == l.end()) object().setActive(false);
}

}  // namespace game
