// The command line, then the game.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/check_scenes.h"
#include "app/game.h"
#include "app/game_classes.h"
#include "app/options.h"
#include "app/run_main.h"
#include "app/scenario/runner.h"
#include "app/stop_signal.h"
#include "engine/log.h"
#include "frontend/main_menu.h"

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "switchback: %s\n", message.c_str());
  return 2;
}

}  // namespace

int app::runMain(int argc, char** argv, const Platform& platform) {
  app::installStopSignals();
  app::Options options;
  std::string error;
  if (!app::parseOptions({argv + 1, argv + argc}, options, error))
    return fail(error + " (try --help)");
  if (options.help) {
    std::fputs(app::helpText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("switchback %s\n", SWITCHBACK_VERSION);
    return 0;
  }
  if (options.log && !engine::Log::get().toFile(*options.log))
    return fail("cannot write the log to " + *options.log);
  app::registerAllClasses();
  if (!options.check.empty()) return app::checkSceneFiles(options.check, std::cerr, std::cout);

  std::unique_ptr<app::WindowHost> window;
  if (!options.headless) {
    if (!platform.openWindow) return fail("this build has no window; use --headless");
    app::WindowRequest request;
    request.width = options.width;
    request.height = options.height;
    request.fullscreen = options.fullscreen;
    request.scenario = options.scenario.has_value();
    window = platform.openWindow(request, error);
    if (!window) return fail(error);
  }

  app::GameOptions gameOptions;
  gameOptions.argv0 = argv[0];
  gameOptions.fps = options.fps;
  if (options.store) gameOptions.storePath = options.store;
  gameOptions.memoryStore = options.scenario.has_value() && !options.store;
  gameOptions.openLinks = !options.scenario.has_value();
  auto game = app::Game::create(gameOptions, error);
  if (!game) return fail(error);
  // Physics runs in every mode: headless drops only the window, the picture
  // and the sound, so a script drives the bus as a player does.
  if (platform.physics) game->runtime().setPhysics(platform.physics(game->runtime().world()));
  if (gameOptions.openLinks && platform.urlOpener)
    game->runtime().app().setUrlOpener(platform.urlOpener());
  if (window) window->attach(game->runtime());

  if (options.level) {
    // As the level buttons do: the level number, then the level scene.
    game::MainMenu::levelNo = *options.level;
    game->runtime().scenes().load(2);
  }
  if (options.scenario)
    return scenario::runScenarioFile(*options.scenario, *game, std::cout, std::cerr);

  if (!options.level) game->boot();
  if (window) {
    window->run(game->runtime(), app::stopFlag());
    return 0;
  }
  // Headless play keeps to real time: each frame counts 1/fps s on the game's
  // clock, and the loop sleeps so that it also takes that long on the wall.
  engine::Runtime& rt = game->runtime();
  using Clock = std::chrono::steady_clock;
  const auto frameTime = std::chrono::nanoseconds(1'000'000'000LL / options.fps);
  auto due = Clock::now();
  while (!rt.app().quitRequested() && !app::stopRequested()) {
    rt.frame();
    due += frameTime;
    if (Clock::now() > due + 10 * frameTime) due = Clock::now();  // fell behind: do not rush
    std::this_thread::sleep_until(due);
  }
  return 0;
}
