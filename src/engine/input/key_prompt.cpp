/*
 * Fills the {Key} marks of a prompt from left to right. Each name is looked up in the pad table if
 * a gamepad was used last; failing that, the key map gives the bound keyboard key and the label
 * table shortens it. The result is a plain string, so it goes stale when the device or the
 * bindings change.
 */
#include "engine/input/key_prompt.h"

#include "engine/input/input.h"
#include "engine/input/pad_buttons.h"

namespace engine {

namespace {

struct Short {
  std::string_view key, label;
};

constexpr Short kShort[] = {
    {"Up", "\u2191"},        {"Down", "\u2193"},        {"Left", "\u2190"},
    {"Right", "\u2192"},     {"Escape", "Esc"},         {"Backspace", "Bksp"},
    {"Delete", "Del"},       {"Insert", "Ins"},         {"PageUp", "PgUp"},
    {"PageDown", "PgDn"},    {"Left Shift", "L Shift"}, {"Right Shift", "R Shift"},
    {"Left Ctrl", "L Ctrl"}, {"Right Ctrl", "R Ctrl"},  {"Left Alt", "L Alt"},
    {"Right Alt", "R Alt"},  {"Keypad +", "Num +"},     {"Keypad -", "Num -"},
    {"Keypad *", "Num *"},   {"Keypad /", "Num /"},     {"Keypad .", "Num ."},
    {"CapsLock", "Caps"},
};

}  // namespace

std::string keyLabel(std::string_view key) {
  for (const Short& s : kShort)
    if (s.key == key) return std::string(s.label);
  // "Keypad 7" reads "Num 7" on a cap.
  if (key.size() == 8 && key.starts_with("Keypad ")) return "Num " + std::string(key.substr(7));
  return std::string(key);
}

std::string keyPrompt(std::string_view text, const Input& input) {
  const bool pad = input.lastDevice() == InputDevice::Gamepad;
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t open = text.find('{', at);
    // With no opening brace this is npos too, so one test ends both cases.
    std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
    if (close == std::string_view::npos) {
      out += text.substr(at);
      break;
    }
    out += text.substr(at, open - at);
    std::string_view key = text.substr(open + 1, close - open - 1);
    const char* button = pad ? padButtonFor(key) : nullptr;
    // With "Up" bound to "Left Shift", {Up} reads "L Shift" on a keyboard.
    out += button ? std::string(button) : keyLabel(input.keyMap().keyFor(key));
    at = close + 1;
  }
  return out;
}

}  // namespace engine
