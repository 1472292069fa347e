#pragma once

#include <string>

namespace engine {

class World;

// What a frame is drawn with besides the scene itself.
struct FrameInfo {
  bool held = false;  // the game is held while the window is away: show a note
};

// Draws the world into the window; the null one draws nothing (headless).
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void render(const World& world, const FrameInfo& frame) = 0;
  // A PNG of the last frame drawn; false with the reason when it cannot be made.
  virtual bool screenshot(const std::string& file, std::string& error) = 0;
  // Waits until every frame handed over so far is drawn (to time a frame).
  virtual void finish() {}
  // True when frames reach a real window (or an offscreen one).
  virtual bool windowed() const = 0;
};

class NullRenderer : public RenderBackend {
 public:
  void render(const World&, const FrameInfo&) override {}
  bool screenshot(const std::string&, std::string& error) override {
    error = "there is no window";
    return false;
  }
  bool windowed() const override { return false; }
};

}  // namespace engine
