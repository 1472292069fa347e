#include "platform/gl/gl_renderer.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/view.h"
#include "platform/desktop/window.h"
#include "platform/gl/frame_pacer.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/png_file.h"
#include "platform/gl/render_scale.h"
#include "platform/gl/scaled_target.h"
#include "platform/gl/scene_pass.h"
#include "platform/gl/ui_pass.h"

namespace platform {

namespace {

// The variable, when set, holds the 3D view at its scale whatever the
// player's quality says.
std::optional<float> renderScaleFromEnvironment() {
  const char* value = std::getenv("SWITCHBACK_RENDER_SCALE");
  if (!value || !*value) return std::nullopt;
  std::string warning;
  float scale = renderScale(value, warning);
  if (!warning.empty()) engine::Log::get().warning(warning);
  return scale;
}

}  // namespace

GlRenderer::GlRenderer(Window& window, engine::Runtime& rt, bool paceFrames)
    : window_(window),
      rt_(rt),
      scaleFromEnvironment_(renderScaleFromEnvironment()),
      scene_(std::make_unique<ScenePass>()),
      ui_(std::make_unique<UiPass>()),
      target_(std::make_unique<ScaledTarget>(window.gles())),
      pacer_(paceFrames ? std::make_unique<FramePacer>() : nullptr) {
  std::string error;
#ifdef GL_PROGRAM_POINT_SIZE  // desktop GL only: ES always takes the size from the shader
  if (!window_.gles()) glEnable(GL_PROGRAM_POINT_SIZE);
#endif
  if (!ui_->create(window_.gles(), error)) {
    engine::Log::get().error("renderer: " + error);
    return;
  }
  ready_ = true;
}

GlRenderer::~GlRenderer() = default;

bool GlRenderer::draw(const engine::World& world, const engine::FrameInfo& frame) {
  engine::Vec2 size = window_.pixelSize();
  int w = int(size.x), h = int(size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  auto clear = [w, h] {
    glViewport(0, 0, w, h);
    glClearColor(0.1f, 0.1f, 0.12f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  };
  if (!ready_) {
    clear();
    return false;
  }
  // The UI is laid out on the screen the pointer presses were matched to, and
  // stretched over the drawable should the two ever differ.
  engine::Vec2 screen = rt_.screenSize();
  if (screen.x <= 0 || screen.y <= 0) screen = size;
  bool shown = true, uiDrawn = false;
  if (ui_->prepare(world, screen)) {
    // A splash or loading screen hides the view entirely.
  } else if (!engine::viewCamera(world)) {
    // Nothing to see in 3D (the world before its first scene): the pass
    // waits until a scene has a camera.
    clear();
    shown = false;
  } else if (!sceneReady()) {
    clear();
  } else if (float scale = renderScale(); scale < 0.999f) {
    int sw = std::max(1, int(w * scale + 0.5f)), sh = std::max(1, int(h * scale + 0.5f));
    target_->bind(sw, sh);
    scene_->draw(world, sw, sh, drawnQuality(scale));
    // The UI is kept in a layer of its own, drawn again only where it
    // changed, and laid over the view as it is stretched: a software
    // rasteriser would otherwise fill the HUD's every pixel every frame.
    uiDrawn = target_->presentUnder(ui_->drawKept(w, h), w, h);
    if (!uiDrawn) target_->present(w, h);
  } else {
    scene_->draw(world, w, h, drawnQuality(1));
  }
  if (!uiDrawn) ui_->draw(w, h);
  if (frame.held) ui_->drawHeld(w, h);
  return shown;
}

bool GlRenderer::sceneReady() {
  if (!sceneTried_) {
    sceneTried_ = true;
    std::string error;
    sceneMade_ = scene_->create(window_.gles(), error);
    if (!sceneMade_) engine::Log::get().error("renderer: " + error);
  }
  return sceneMade_;
}

void GlRenderer::render(const engine::World& world, const engine::FrameInfo& frame) {
  lastFrame_ = frame;
  // The 3D pass is made on the frame after the first picture (a player's
  // splash), so that the splash does not wait for its shaders.
  if (ready_ && shownFrames_ == 1) sceneReady();
  if (pacer_) pacer_->beforeFrame();
  if (draw(world, frame) && shownFrames_ < 2) ++shownFrames_;
  window_.swap();
  if (pacer_) pacer_->afterFrame();
}

engine::RenderQuality GlRenderer::drawnQuality(float scale) const {
  engine::RenderQuality quality = rt_.renderQuality();
  quality.scale = scale;  // SWITCHBACK_RENDER_SCALE may hold it apart from the quality
  return quality;
}

float GlRenderer::renderScale() const {
  if (scaleFromEnvironment_) return *scaleFromEnvironment_;
  return std::clamp(rt_.renderQuality().scale, 0.5f, 1.0f);
}

void GlRenderer::finish() {
  glFinish();
}

bool GlRenderer::screenshot(const std::string& file, std::string& error) {
  // The back buffer is undefined after a swap: draw the world as it is now
  // (as the next frame would show it) and read that, without showing it.
  draw(rt_.world(), lastFrame_);
  engine::Vec2 size = window_.pixelSize();
  int w = int(size.x), h = int(size.y);
  std::vector<unsigned char> pixels(std::size_t(w) * h * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // Opaque, whatever the blending left in alpha.
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  return writePng(file, w, h, pixels, error);
}

int GlRenderer::drawnGeneratedParts() const {
  return scene_ ? scene_->drawnGeneratedParts() : 0;
}

}  // namespace platform
