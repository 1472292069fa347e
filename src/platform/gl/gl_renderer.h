#pragma once

#include <string>

#include "engine/backends/render_backend.h"

namespace engine {
class Runtime;
}

namespace platform {

class Window;

// Draws the scene and its UI into the window with OpenGL ES 3 (or GL 3.3).
class GlRenderer : public engine::RenderBackend {
 public:
  GlRenderer(Window& window, engine::Runtime& rt);
  ~GlRenderer() override;
  void render(const engine::World& world, const engine::FrameInfo& frame) override;
  bool screenshot(const std::string& file, std::string& error) override;
  bool windowed() const override { return true; }

 private:
  void draw(const engine::World& world, const engine::FrameInfo& frame);

  Window& window_;
  engine::Runtime& rt_;
  engine::FrameInfo lastFrame_;
};

}  // namespace platform
