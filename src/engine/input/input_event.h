#pragma once

#include <string>

namespace engine {

// One thing the player did, as the window layer reports it or a script
// injects it. Keys go by the desktop keyboard's names ("Up", "W", "Space",
// "Escape", "Return", "F11"); pointers by id (0 the mouse, fingers from 1),
// in window pixels from the top left.
struct InputEvent {
  enum class Type {
    KeyDown,
    KeyUp,
    PointerDown,
    PointerMove,
    PointerUp,
    FocusLost,
    FocusGained,
    Axis,  // a gamepad's driving axis: key names it (throttle, brake, steer), x is its value
  };
  Type type = Type::KeyDown;
  std::string key;
  int pointer = 0;
  float x = 0;
  float y = 0;
  bool fromPad = false;  // a key event that a gamepad's button stands for
};

}  // namespace engine
