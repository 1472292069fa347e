/*
 * Lets the player change keys one at a time. waiting_ holds the slot whose key is awaited, or -1:
 * Rebind() sets it, update() hands the next typed key to bind(), and Back() or Reset() drops it.
 * The store holds the keys; after a change they are read back from it, put into the live key map
 * and drawn on the caps.
 */
#include "frontend/key_bindings_panel.h"

#include "engine/components/image.h"
#include "engine/input/key_prompt.h"
#include "engine/runtime.h"
#include "state/key_bindings.h"

namespace game {

namespace {

// Replaces the live key map with one made from these keys, so it must follow each change to the
// stored keys.
void applyKeys(const state::BoundKeys& keys) {
  engine::input().keyMap().set(state::keyMapOf(keys));
}

}  // namespace

const engine::ClassInfo& KeyBindingsPanel::staticClass() {
  using P = KeyBindingsPanel;
  static const engine::ClassInfo info =
      engine::ClassBuilder<P, engine::Behaviour>("KeyBindingsPanel")
          .field("keys", &P::keys)
          .field("message", &P::message, engine::kRequired)
          .field("settings", &P::settings)
          .field("tap", &P::tap)
          .field("hint", &P::hint)
          .method("Open", &P::Open)
          .method("Rebind", &P::Rebind)
          .method("Reset", &P::Reset)
          .method("Back", &P::Back)
          .build();
  return info;
}

void KeyBindingsPanel::start() {
  applyKeys(state::boundKeysOf(engine::store()));
  show();
  say(hint);
}

void KeyBindingsPanel::update() {
  const engine::Input& in = engine::input();
  // While waiting, the keyboard's own key counts, before the bindings: a key
  // that pauses (and so reads as the back key) can still be chosen.
  if (waiting_ >= 0 && !in.typed().empty()) {
    const std::string& key = in.typed().front();
    if (engine::isBackKey(key))
      Back();
    else
      bind(key);
    // Without this return, a key just chosen that also reads as the back key would go on to close
    // the panel in the same update.
    return;
  }
  if (in.backDown) Back();
}

void KeyBindingsPanel::Open() {
  if (engine::AudioSource* a = tap.tryGet()) a->play();
  if (engine::GameObject* s = settings.tryGet()) s->setActive(false);
  object().setActive(true);
  // A wait left over from an earlier visit must not catch the first key typed now.
  waiting_ = -1;
  show();
  say(hint);
}

void KeyBindingsPanel::Rebind(const std::string& slot) {
  if (engine::AudioSource* a = tap.tryGet()) a->play();
  // A slot id that is not known gives a negative number, which means no wait: the caps are drawn
  // as usual and the message stays as it was.
  waiting_ = state::keySlotOf(slot);
  show();
  if (waiting_ >= 0)
    say(std::string("Press a key for ") + state::kKeySlots[waiting_].action + " (Esc: keep it)");
}

void KeyBindingsPanel::Reset() {
  if (engine::AudioSource* a = tap.tryGet()) a->play();
  waiting_ = -1;
  state::resetKeys(engine::store());
  applyKeys(state::boundKeysOf(engine::store()));
  show();
  say("Every key is back where it started");
}

// Goes back one step at a time: during a wait the first call only ends the wait and keeps the old
// key, and the next one closes the panel.
void KeyBindingsPanel::Back() {
  if (waiting_ >= 0) {
    waiting_ = -1;
    show();
    say(hint);
    return;
  }
  if (engine::AudioSource* a = tap.tryGet()) a->play();
  object().setActive(false);
  if (engine::GameObject* s = settings.tryGet()) s->setActive(true);
}

void KeyBindingsPanel::bind(const std::string& key) {
  const int slot = waiting_;
  // Cleared before show(), or the cap would still be drawn as waiting. The slot was copied first
  // for the calls below.
  waiting_ = -1;
  state::Rebind r = state::bindKey(engine::store(), slot, key);
  // All the keys are read back, not just this slot's, because a swap changes two of them.
  const state::BoundKeys keys = state::boundKeysOf(engine::store());
  applyKeys(keys);
  show();
  const std::string name = engine::keyLabel(key);
  switch (r.result) {
    case state::Rebind::Result::Refused:
      say(name + " cannot be one of your keys: choose another");
      break;
    // If one action has W and another S, pressing S for the first leaves the second with W, and
    // the message names that second action and its new key.
    case state::Rebind::Result::Swapped:
      say(name + " was " + state::kKeySlots[r.other].action + "'s key: " +
          state::kKeySlots[r.other].action + " now has " + engine::keyLabel(keys[r.other]));
      break;
    case state::Rebind::Result::Bound:
      say(std::string(state::kKeySlots[slot].action) + ": " + name);
      break;
  }
}

void KeyBindingsPanel::show() {
  const state::BoundKeys bound = state::boundKeysOf(engine::store());
  // Stops at the shorter of the caps and the slots. With waiting_ at -1 no index matches, so every
  // cap gets its label and plain colour.
  for (long i = 0; i < keys.size() && i < state::kKeySlotCount; ++i)
    if (engine::Text* t = keys[i].tryGet()) {
      t->text = i == waiting_ ? std::string("\u2026") : engine::keyLabel(bound[i]);
      // The coloured face is on the text's parent; a cap without a parent or an image there still
      // gets its label.
      if (engine::GameObject* cap = t->gameObject()->parent().tryGet())
        if (engine::Image* face = cap->getComponent<engine::Image>().tryGet())
          face->color = i == waiting_ ? waitingColor : keyColor;
    }
}

void KeyBindingsPanel::say(const std::string& line) {
  message->text = line;
}

}  // namespace game
