#pragma once

#include "engine/input/input_backend.h"

namespace engine {
class Runtime;
}

namespace platform {

class Window;

// The window's events as the engine's input: keys by the keyboard's names,
// the mouse as pointer 0 and fingers from 1 (in drawable pixels), focus and
// minimising, a gamepad's triggers and stick as driving axes. Injected events
// are pushed onto SDL's own queue, so they take exactly the player's path.
class DesktopInput : public engine::InputBackend {
 public:
  DesktopInput(Window& window, engine::Runtime& rt);
  ~DesktopInput() override;
  void poll(engine::Input& input) override;
  void inject(const engine::InputEvent& event) override;

 private:
  Window& window_;
  engine::Runtime& rt_;
};

}  // namespace platform
