#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Runtime;
struct SoundRecipe;
}  // namespace engine

namespace app {

// What the game asks of the window it runs in.
struct WindowRequest {
  // The smallest window the game's screens are laid out for: there every
  // text is still readable and nothing on a screen overlaps.
  static constexpr int kMinWidth = 640;
  static constexpr int kMinHeight = 360;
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
  // Plugs the window's picture and input into the engine; from then on the
  // engine's frames draw in it.
  virtual void attach(engine::Runtime& rt) = 0;
  // Plugs in the sound, playing the clips of these recipes. It comes once
  // the first frame is on the screen, which it would only hold up.
  virtual void attachSound(engine::Runtime& rt, const std::vector<engine::SoundRecipe>& sounds) = 0;
};

// Opens a window, or gives null with a one-line reason.
using WindowFactory = std::unique_ptr<WindowHost> (*)(const WindowRequest& request,
                                                      std::string& error);

}  // namespace app
