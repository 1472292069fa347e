#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/desktop/window.h"

namespace enginetest {

// A small window with no screen behind it, for drawing tests; null with the
// reason when this machine cannot give one.
inline std::unique_ptr<platform::Window> openOffscreenWindow(int width, int height,
                                                             std::string& error) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  platform::Window::Options o;
  o.width = width;
  o.height = height;
  o.vsync = false;
  return platform::Window::open(o, error);
}

}  // namespace enginetest
