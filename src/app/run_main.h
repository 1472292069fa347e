#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/window_host.h"
#include "engine/backends/physics_backend.h"
#include "engine/services/url_opener.h"

namespace app {

// What the platform layer lends the core: its window, its physics and its
// link opener. A build without a platform passes nothing and runs headless
// only, with nothing moving but what scripts move.
struct Platform {
  WindowFactory openWindow = nullptr;
  std::unique_ptr<engine::UrlOpener> (*urlOpener)() = nullptr;
  std::unique_ptr<engine::PhysicsBackend> (*physics)(engine::World&) = nullptr;
  // What the window needs of the machine and does not find there (its
  // fonts), one line each; a window run refuses to start without it.
  std::vector<std::string> (*missingFiles)() = nullptr;
};

// The whole program behind main(): options, then checking, a scenario or the game.
int runMain(int argc, char** argv, const Platform& platform = {});

}  // namespace app
