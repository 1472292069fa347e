#pragma once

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
  // Plugs the window's backends (picture, input, sound, links) into the
  // engine; from then on the engine's frames draw in it.
  virtual void attach(engine::Runtime& rt) = 0;
};

// Opens a window, or gives null with a one-line reason.
using WindowFactory = std::unique_ptr<WindowHost> (*)(const WindowRequest& request,
                                                      std::string& error);

}  // namespace app
