/*
 * Start fills the Text unconditionally; update then compares the device and key map version with
 * those show stored last, and calls it again on a difference.
 */
#include "engine/ui/key_hint.h"

#include "engine/components/text.h"
#include "engine/input/key_prompt.h"
#include "engine/object.h"
#include "engine/runtime.h"

namespace engine {

const ClassInfo& KeyHint::staticClass() {
  static const ClassInfo info =
      ClassBuilder<KeyHint, Behaviour>("KeyHint").field("prompt", &KeyHint::prompt).build();
  return info;
}

void KeyHint::start() {
  show();
}

void KeyHint::update() {
  const Input& in = input();
  if ((in.lastDevice() == InputDevice::Gamepad) != pad_ || in.keyMap().version() != bindings_)
    show();
}

void KeyHint::show() {
  const Input& in = input();
  // Stored before the Text is looked up, so an object without one does not retry every frame.
  pad_ = in.lastDevice() == InputDevice::Gamepad;
  bindings_ = in.keyMap().version();
  if (Text* t = object().getComponent<Text>().tryGet()) t->text = keyPrompt(prompt, in);
}

}  // namespace engine
