#pragma once

#include <memory>

#include "app/run_main.h"
#include "app/window_host.h"
#include "platform/desktop/window.h"

namespace engine {
class Runtime;
}

namespace platform::web {

// The game's canvas in a browser page: the same window, picture, input and
// sound as on the desktop, with what the browser does differently (it paces
// the frames itself, and has no threads to render the sounds on).
class WebHost : public app::WindowHost {
 public:
  explicit WebHost(std::unique_ptr<Window> window) : window_(std::move(window)) {}
  void attach(engine::Runtime& rt) override;
  void attachSound(engine::Runtime& rt, const std::vector<engine::SoundRecipe>& sounds) override;

 private:
  std::unique_ptr<Window> window_;
};

// The browser's platform as the core sees it: its canvas, physics and links.
app::Platform webPlatform();

// The game the page runs, for the page's own hooks (null before it starts).
engine::Runtime* runningGame();

}  // namespace platform::web
