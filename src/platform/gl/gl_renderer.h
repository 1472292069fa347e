#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/backends/render_backend.h"
#include "engine/render_quality.h"

namespace engine {
class Runtime;
}

namespace platform {

class Window;
class ScenePass;
class UiPass;
class ScaledTarget;
class FramePacer;

// Draws the scene and its UI into the window with OpenGL ES 3 (or GL 3.3):
// the 3D view (at a lower resolution when asked), the UI at full resolution
// on top, and the note of a held game.
class GlRenderer : public engine::RenderBackend {
 public:
  // paceFrames: keep the GL from queueing frames where nothing else does (a
  // browser's frame callback already waits for the screen).
  GlRenderer(Window& window, engine::Runtime& rt, bool paceFrames = true);
  ~GlRenderer() override;
  void render(const engine::World& world, const engine::FrameInfo& frame) override;
  bool screenshot(const std::string& file, std::string& error) override;
  void finish() override;
  bool windowed() const override { return true; }
  // The share of the window's resolution the 3D view is drawn at (0.5..1):
  // SWITCHBACK_RENDER_SCALE when it is set, else the quality's.
  float renderScale() const;
  // Generated parts (road pieces, land tiles) in view in the last frame.
  int drawnGeneratedParts() const;

 private:
  // False when there was nothing to show (no camera and no screen-filling UI).
  bool draw(const engine::World& world, const engine::FrameInfo& frame);
  // The player's quality, with the scale the 3D view is really drawn at.
  engine::RenderQuality drawnQuality(float scale) const;
  // The 3D pass (its shaders, meshes and textures) is made when a frame
  // first shows a view, or on the frame after the first picture: a splash
  // draws without it, a tenth of a second sooner.
  bool sceneReady();

  Window& window_;
  engine::Runtime& rt_;
  engine::FrameInfo lastFrame_;
  std::optional<float> scaleFromEnvironment_;
  bool ready_ = false;
  bool sceneTried_ = false;
  bool sceneMade_ = false;
  int shownFrames_ = 0;
  std::unique_ptr<ScenePass> scene_;
  std::unique_ptr<UiPass> ui_;
  std::unique_ptr<ScaledTarget> target_;
  std::unique_ptr<FramePacer> pacer_;
};

}  // namespace platform
