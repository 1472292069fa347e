/*
 * Compares the store's saving state with the first child's visibility on each update and corrects
 * the child.
 */
#include "frontend/save_warning.h"

#include "engine/object.h"
#include "engine/runtime.h"

namespace game {

const engine::ClassInfo& SaveWarning::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<SaveWarning, engine::Behaviour>("SaveWarning").build();
  return info;
}

void SaveWarning::update() {
  engine::GameObject& o = object();
  if (o.childCount() == 0) return;
  bool failing = !engine::store().saving();
  // Switches the child only when the state has changed, not on every update.
  if (o.child(0).activeSelf() != failing) o.child(0).setActive(failing);
}

}  // namespace game
