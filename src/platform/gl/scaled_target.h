#pragma once

#include "platform/gl/gl_handle.h"

namespace platform {

// An offscreen colour and depth buffer for drawing the 3D view below the
// window's resolution, then stretching it over the window.
class ScaledTarget {
 public:
  // Makes (or remakes, on a new size) the buffers and binds them for drawing.
  void bind(int width, int height);
  // Stretches the picture over the window's framebuffer, which is bound after.
  void present(int windowWidth, int windowHeight);
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  GlFramebuffer fbo_;
  GlTexture colour_;
  GlRenderbuffer depth_;
  int width_ = 0, height_ = 0;
};

}  // namespace platform
