#pragma once

#include <memory>

#include "app/window_host.h"
#include "platform/desktop/window.h"

namespace platform {

// Runs the game in a desktop window: plugs the picture, input and sound into
// the engine and keeps the player's frames in step with real time.
class DesktopHost : public app::WindowHost {
 public:
  DesktopHost(std::unique_ptr<Window> window, const app::WindowRequest& request)
      : window_(std::move(window)), request_(request) {}
  void attach(engine::Runtime& rt) override;
  void run(engine::Runtime& rt, const volatile std::sig_atomic_t& stop) override;

 private:
  std::unique_ptr<Window> window_;
  app::WindowRequest request_;
};

}  // namespace platform
