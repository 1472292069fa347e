#pragma once

#include "platform/gl/gl_handle.h"
#include "platform/gl/shader_program.h"

namespace platform {

// An offscreen colour and depth buffer for drawing the 3D view below the
// window's resolution, then stretching it over the window.
class ScaledTarget {
 public:
  explicit ScaledTarget(bool gles) : gles_(gles) {}
  // Makes (or remakes, on a new size) the buffers and binds them for drawing.
  void bind(int width, int height);
  // Stretches the picture over the window's framebuffer, which is bound after.
  void present(int windowWidth, int windowHeight);
  // The same with a layer of the window's size laid over the picture in the
  // same pass (its colours premultiplied); false, with nothing drawn, when
  // the pass's shader does not build here.
  bool presentUnder(GLuint layer, int windowWidth, int windowHeight);
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  GlFramebuffer fbo_;
  GlTexture colour_;
  GlRenderbuffer depth_;
  int width_ = 0, height_ = 0;
  bool gles_ = false;
  // The stretch under a layer: built at its first use, tried once.
  ShaderProgram composite_;
  GlVertexArray empty_;
  bool compositeTried_ = false;
};

}  // namespace platform
