#include "platform/gl/gl_renderer.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <vector>

#include "engine/runtime.h"
#include "platform/desktop/window.h"

namespace platform {

GlRenderer::GlRenderer(Window& window, engine::Runtime& rt) : window_(window), rt_(rt) {}

GlRenderer::~GlRenderer() = default;

void GlRenderer::draw(const engine::World& world, const engine::FrameInfo& frame) {
  (void)world;
  engine::Vec2 size = window_.pixelSize();
  glViewport(0, 0, GLsizei(size.x), GLsizei(size.y));
  glClearColor(frame.held ? 0.1f : 0.3f, 0.4f, 0.6f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::render(const engine::World& world, const engine::FrameInfo& frame) {
  lastFrame_ = frame;
  draw(world, frame);
  window_.swap();
}

bool GlRenderer::screenshot(const std::string& file, std::string& error) {
  // The back buffer is undefined after a swap: draw the world as it is now
  // (as the next frame would show it) and read that, without showing it.
  draw(rt_.world(), lastFrame_);
  engine::Vec2 size = window_.pixelSize();
  int w = int(size.x), h = int(size.y);
  std::vector<unsigned char> pixels(std::size_t(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows run bottom up; a PNG's top down.
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(file.c_str(), w, h, 4, pixels.data(), w * 4)) {
    error = "cannot write " + file;
    return false;
  }
  return true;
}

}  // namespace platform
