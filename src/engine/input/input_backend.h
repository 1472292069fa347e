#pragma once

#include <deque>

#include "engine/input/input_event.h"

namespace engine {

class Input;

// Where the player's input comes from. The desktop one reads the window's
// events; injected events (a scenario's key presses and pointer moves) go
// through the same path as real ones.
class InputBackend {
 public:
  virtual ~InputBackend() = default;
  // Hands what happened since the last frame to the input state.
  virtual void poll(Input& input) = 0;
  virtual void inject(const InputEvent& event) = 0;
};

// No device: only injected events arrive, at the next poll.
class NullInput : public InputBackend {
 public:
  void poll(Input& input) override;
  void inject(const InputEvent& event) override { queue_.push_back(event); }

 private:
  std::deque<InputEvent> queue_;
};

}  // namespace engine
