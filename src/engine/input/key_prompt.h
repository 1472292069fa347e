#pragma once

#include <string>
#include <string_view>

namespace engine {

class Input;

// A key as a prompt shows it: the arrows as arrows and long names cut short
// ("L Shift"), so it fits a small key cap.
std::string keyLabel(std::string_view key);

// The text with each {Key} (a key the game listens to, by its name) made into
// what the player presses for it now: the pad's button when a pad was used
// last and one stands for the key, else the keyboard key bound to it. A brace
// with no closing one is left as written.
std::string keyPrompt(std::string_view text, const Input& input);

}  // namespace engine
