/*
 * Registers a button's fields and turns a press into a call of its handler. press asks pressable
 * first, then counts the press in the world, and only then runs the handler.
 */
#include "engine/components/button.h"

#include "engine/object.h"
#include "engine/world.h"

namespace engine {

const ClassInfo& Button::staticClass() {
  static const ClassInfo info = ClassBuilder<Button, Component>("Button")
                                    .field("interactable", &Button::interactable)
                                    .field("onClick", &Button::onClick)
                                    .field("shortcut", &Button::shortcut)
                                    .field("hoverTint", &Button::hoverTint)
                                    .field("pressedTint", &Button::pressedTint)
                                    .field("disabledTint", &Button::disabledTint)
                                    .build();
  return info;
}

bool Button::pressable() const {
  // The button may have no live object; press relies on this check before it goes through
  // gameObject().
  GameObject* o = gameObject().tryGet();
  return interactable && o && o->activeInHierarchy();
}

bool Button::press() {
  if (!pressable()) return false;
  gameObject()->world().countButtonPress();
  onClick.call();
  return true;
}

}  // namespace engine
