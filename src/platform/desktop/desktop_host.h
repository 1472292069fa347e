#pragma once

#include <memory>

#include "app/window_host.h"
#include "platform/desktop/window.h"

namespace platform {

// The game's desktop window: plugs its picture, input and sound into the engine.
class DesktopHost : public app::WindowHost {
 public:
  explicit DesktopHost(std::unique_ptr<Window> window) : window_(std::move(window)) {}
  void attach(engine::Runtime& rt) override;
  void attachSound(engine::Runtime& rt, const std::vector<engine::SoundRecipe>& sounds) override;

 private:
  std::unique_ptr<Window> window_;
};

}  // namespace platform
