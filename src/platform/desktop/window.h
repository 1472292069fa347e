#pragma once

#include <memory>
#include <string>

#include "engine/math.h"

struct SDL_Window;

namespace platform {

// The SDL window with its GL context: OpenGL ES 3 where the driver has it,
// else desktop OpenGL 3.3 core.
class Window {
 public:
  struct Options {
    int width = 1280;
    int height = 720;
    int minWidth = 0;  // the least a player can shrink it to; 0 for no limit
    int minHeight = 0;
    bool fullscreen = false;
    bool vsync = true;
  };
  // Null with a one-line reason when no window can be had.
  static std::unique_ptr<Window> open(const Options& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  // The drawable size in pixels (larger than the window's size on high-DPI screens).
  engine::Vec2 pixelSize() const;
  // The window's size in the units its pointer events use.
  engine::Vec2 logicalSize() const;
  bool gles() const { return gles_; }
  void swap();
  void toggleFullscreen();

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool gles_ = false;
};

}  // namespace platform
