/*
 * Turns device events into the state the game reads for a frame. Events go through apply(), which
 * updates held keys, pointers and pad axes; beginFrame() then blends these with the script and
 * on-screen sources into driving values, and endFrame() drops the marks that last one frame.
 * Events must be applied before beginFrame() to count in that frame's driving values, and
 * endFrame() must come after the game has read them.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_backend.h"

namespace engine {

namespace {

bool contains(const std::vector<std::string>& keys, std::string_view key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// A stick or trigger pushed this far is the player at the pad, not a resting
// axis's noise.
constexpr float kPadPush = 0.25f;

}  // namespace

void Input::apply(const InputEvent& e) {
  using T = InputEvent::Type;
  // Recorded before any handling, so key repeats and unbound keys reach the journal too.
  if (journal_) journal_->push_back(e);
  switch (e.type) {
    case T::KeyDown:
      lastDevice_ = e.fromPad ? InputDevice::Gamepad : InputDevice::Keyboard;
      keyWentDown(e);
      break;
    case T::KeyUp:
      keyWentUp(e);
      break;
    case T::PointerDown: {
      lastDevice_ = e.pointer == 0 ? InputDevice::Mouse : InputDevice::Touch;
      Pointer& p = pointer(e.pointer);
      p.position = {e.x, e.y};
      // Only a change from up to down is a press; a second down event for a held pointer just
      // moves it.
      if (!p.down) p.pressed = true;
      p.down = true;
      break;
    }
    case T::PointerMove:
      pointer(e.pointer).position = {e.x, e.y};
      break;
    case T::PointerUp: {
      Pointer& p = pointer(e.pointer);
      if (p.down) p.released = true;
      p.down = false;
      break;
    }
    case T::FocusLost:
      focused_ = false;
      break;
    case T::FocusGained:
      focused_ = true;
      break;
    case T::Axis:
      if (std::abs(e.x) >= kPadPush) lastDevice_ = InputDevice::Gamepad;
      if (e.key == "throttle")
        pad.throttle = clamp01(e.x);
      else if (e.key == "brake")
        pad.brake = clamp01(e.x);
      else if (e.key == "steer")
        pad.steer = std::clamp(e.x, -1.0f, 1.0f);
      break;
  }
}

// A pad's buttons already name the keys they stand for; only the keyboard's
// own keys go through the player's bindings.
void Input::keyWentDown(const InputEvent& e) {
  for (const HeldKey& h : held_)
    if (h.source == e.key && h.pad == e.fromPad) return;  // a repeat, not a press
  // Noted before translation, so a key bound to nothing still counts as typed.
  if (!e.fromPad) typed_.push_back(e.key);
  std::string_view key = e.fromPad ? std::string_view(e.key) : keyMap_.translate(e.key);
  if (key.empty()) return;
  // Checked before the key joins held_, or it would always seem down already. If a pad button
  // holds "Up", a keyboard key bound to "Up" adds no second press.
  if (!keyDown(key)) keysPressed_.emplace_back(key);
  held_.push_back({e.key, e.fromPad, std::string(key)});
}

void Input::keyWentUp(const InputEvent& e) {
  // Matches the source, not the game's key, so "Up" stays down while another source still holds
  // it.
  std::erase_if(held_, [&](const HeldKey& h) { return h.source == e.key && h.pad == e.fromPad; });
}

void Input::beginFrame() {
  auto key = [&](std::string_view a, std::string_view b) {
    return keyDown(a) || keyDown(b) ? 1.0f : 0.0f;
  };
  float keyThrottle = key("Up", "W");
  float keyBrake = std::max(key("Down", "S"), key("Space", "Space"));
  float keySteer = key("Right", "D") - key("Left", "A");
  // Sources add up before the clamp: 0.6 from a script and 0.7 from the pad give 1, while a left
  // key and a pad at 0.5 steer by -0.5.
  throttle = clamp01(held.throttle + touch.throttle + pad.throttle + keyThrottle);
  brake = clamp01(held.brake + touch.brake + pad.brake + keyBrake);
  steer = std::clamp(held.steer + touch.steer + pad.steer + keySteer, -1.0f, 1.0f);
  accelerator = clamp01(held.accelerator + touch.accelerator + keyThrottle);
  gear = clamp01(held.gear + touch.gear);
  if (keyPressed("Escape") || keyPressed("AC Back")) backDown = true;
}

void Input::endFrame() {
  backDown = false;
  keysPressed_.clear();
  typed_.clear();
  for (Pointer& p : pointers_) p.pressed = p.released = false;
  // A finger that has gone up is gone; the mouse stays to hover.
  std::erase_if(pointers_, [](const Pointer& p) { return p.id != 0 && !p.down; });
}

bool Input::anyPressed() const {
  if (backDown || !keysPressed_.empty() || !typed_.empty()) return true;
  return std::any_of(pointers_.begin(), pointers_.end(),
                     [](const Pointer& p) { return p.pressed; });
}

bool Input::keyDown(std::string_view key) const {
  return std::any_of(held_.begin(), held_.end(), [&](const HeldKey& h) { return h.key == key; });
}

bool Input::keyPressed(std::string_view key) const {
  return contains(keysPressed_, key);
}

// Adds the pointer on first sight. The reference holds only until pointers_ next grows or is
// trimmed.
Pointer& Input::pointer(int id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return p;
  Pointer p;
  p.id = id;
  pointers_.push_back(p);
  return pointers_.back();
}

void NullInput::poll(Input& input) {
  while (!queue_.empty()) {
    // Applied before it is popped, since apply() works on a reference into the queue.
    input.apply(queue_.front());
    queue_.pop_front();
  }
}

}  // namespace engine
