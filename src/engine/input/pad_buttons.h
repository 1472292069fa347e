#pragma once

#include <string_view>

namespace engine {

// A gamepad's button and the key it stands for: the menus and pop-ups answer
// a pad as they answer a keyboard, and a prompt names the button of the key.
struct PadButton {
  const char* name;  // as printed on the pad
  const char* key;
};

// The pad's buttons that do something, in the order a prompt prefers them
// (B before Back for the back key).
inline constexpr PadButton kPadButtons[] = {
    {"A", "Return"},     {"B", "Escape"}, {"Back", "Escape"},
    {"Start", "Escape"}, {"Y", "C"},      {"X", "H"},
};

// The key a button stands for; null when it stands for none.
const char* padKeyOf(std::string_view button);
// The first button that stands for the key; null when none does.
const char* padButtonFor(std::string_view key);

}  // namespace engine
