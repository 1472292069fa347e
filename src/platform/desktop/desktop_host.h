#pragma once

#include <memory>

#include "app/window_host.h"
#include "platform/desktop/window.h"

namespace platform {

// The game's desktop window: plugs its picture, input and sound into the engine.
class DesktopHost : public app::WindowHost {
 public:
  DesktopHost(std::unique_ptr<Window> window, const app::WindowRequest& request)
      : window_(std::move(window)), request_(request) {}
  void attach(engine::Runtime& rt) override;

 private:
  std::unique_ptr<Window> window_;
  app::WindowRequest request_;
};

}  // namespace platform
