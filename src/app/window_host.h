#pragma once

#include <csignal>
#include <memory>
#include <string>

namespace engine {
class Runtime;
}

namespace app {

// What the game asks of the window it runs in.
struct WindowRequest {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  // Scenario runs draw every frame as it is made, unpaced, and never open links.
  bool scenario = false;
};

// A window with its picture, input and sound, provided by the platform: the
// core only knows this face of it.
class WindowHost {
 public:
  virtual ~WindowHost() = default;
  // Plugs the window's backends (picture, input, sound, links) into the engine.
  virtual void attach(engine::Runtime& rt) = 0;
  // The player's loop: frames in real time, paced to the game's frame rate,
  // until the game quits or stop becomes non-zero.
  virtual void run(engine::Runtime& rt, const volatile std::sig_atomic_t& stop) = 0;
};

// Opens a window, or gives null with a one-line reason.
using WindowFactory = std::unique_ptr<WindowHost> (*)(const WindowRequest& request,
                                                      std::string& error);

}  // namespace app
