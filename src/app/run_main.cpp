// The command line, then the game.
#include <algorithm>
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
#include "app/replay/play_recording.h"
#include "app/replay/recorder.h"
#include "app/replay/summary.h"
#include "app/run_main.h"
#include "app/scenario/runner.h"
#include "app/scenario/walker.h"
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

  // A recording to play is read whole and checked before anything starts.
  std::optional<replay::Recording> recording;
  if (options.replay) {
    replay::ReadError why;
    recording.emplace();
    if (!replay::readRecording(*options.replay, SWITCHBACK_VERSION, *recording, why)) {
      std::fprintf(stderr, "switchback: %s\n", why.line.c_str());
      return 2;
    }
    if (!options.sized) {
      options.width = std::clamp(recording->header.width, 64, 16384);
      options.height = std::clamp(recording->header.height, 64, 16384);
    }
  }
  std::unique_ptr<replay::Writer> writer;
  if (options.record) {
    writer = replay::Writer::open(*options.record, error);
    if (!writer) return fail(error);
  }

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
  gameOptions.fps = recording ? recording->header.fps : options.fps;
  if (options.store) gameOptions.storePath = options.store;
  // A replay starts from the values in its file, never from the player's save.
  gameOptions.memoryStore = (options.scenario.has_value() || recording) && !options.store;
  gameOptions.openLinks = !options.scenario.has_value() && !recording;
  auto game = app::Game::create(gameOptions, error);
  if (!game) return fail(error);
  // Physics runs in every mode: headless drops only the window, the picture
  // and the sound, so a script drives the bus as a player does.
  if (platform.physics) game->runtime().setPhysics(platform.physics(game->runtime().world()));
  if (gameOptions.openLinks && platform.urlOpener)
    game->runtime().app().setUrlOpener(platform.urlOpener());
  if (window) window->attach(game->runtime());
  engine::Runtime& rt = game->runtime();

  if (recording)
    return replay::playRecording(*options.replay, std::move(*recording), rt, window.get());

  std::unique_ptr<replay::Recorder> recorder;
  // The script's hooks into the recorder go before it does, however the run ends.
  struct ScriptHooks {
    ~ScriptHooks() {
      scenario::Extensions::get().direct = nullptr;
      scenario::Extensions::get().unrecorded = nullptr;
    }
  } hooks;
  if (writer) {
    recorder = std::make_unique<replay::Recorder>(rt, std::move(writer), SWITCHBACK_VERSION);
    scenario::Extensions::get().direct =
        [&recorder](engine::GameObject& o, std::optional<float> slide,
                    const std::function<bool()>& act) { return recorder->direct(o, slide, act); };
    if (options.scenario)
      scenario::Extensions::get().unrecorded = [file = *options.scenario](int line,
                                                                          const char* what) {
        std::fprintf(stderr,
                     "switchback: %s:%d: '%s' is no player's doing and is not in the recording; "
                     "its replay may end otherwise\n",
                     file.c_str(), line, what);
      };
  }
  // The recording ends with the line its replay will print, for comparing.
  auto finishRecording = [&](std::ostream& out) {
    if (!recorder) return true;
    std::string summary = replay::summaryLine(rt);
    out << summary << "\n";
    out.flush();
    if (recorder->finish(summary)) return true;
    std::fprintf(stderr, "switchback: %s: the recording could not be written whole: %s\n",
                 options.record->c_str(), recorder->error().c_str());
    return false;
  };

  if (options.level) {
    // As the level buttons do: the level number, then the level scene.
    game::MainMenu::levelNo = *options.level;
    rt.scenes().load(2);
  }
  if (options.scenario) {
    bool written = true;
    int rc = scenario::runScenarioFile(*options.scenario, *game, std::cout, std::cerr,
                                       [&](std::ostream& out) { written = finishRecording(out); });
    return written || rc != 0 ? rc : 2;
  }

  if (!options.level) game->boot();
  if (window) {
    window->run(rt, app::stopFlag());
    return finishRecording(std::cout) ? 0 : 2;
  }
  // Headless play keeps to real time: each frame counts 1/fps s on the game's
  // clock, and the loop sleeps so that it also takes that long on the wall.
  using Clock = std::chrono::steady_clock;
  const auto frameTime = std::chrono::nanoseconds(1'000'000'000LL / options.fps);
  auto due = Clock::now();
  while (!rt.app().quitRequested() && !app::stopRequested()) {
    rt.frame();
    due += frameTime;
    if (Clock::now() > due + 10 * frameTime) due = Clock::now();  // fell behind: do not rush
    std::this_thread::sleep_until(due);
  }
  return finishRecording(std::cout) ? 0 : 2;
}
