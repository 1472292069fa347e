#include "app/session.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "app/check_scenes.h"
#include "app/game.h"
#include "app/game_classes.h"
#include "app/replay/play_recording.h"
#include "app/replay/recorder.h"
#include "app/replay/summary.h"
#include "app/scenario/runner.h"
#include "app/scenario/walker.h"
#include "app/stop_signal.h"
#include "engine/log.h"
#include "frontend/main_menu.h"

namespace app {

namespace {

// The exit of a run that ended with changes its progress file would not take.
constexpr int kUnsavedExit = 3;

int fail(const std::string& message) {
  std::fprintf(stderr, "switchback: %s\n", message.c_str());
  return 2;
}

// The script's hooks into the recorder go before it does, however the run ends.
void clearScriptHooks() {
  scenario::Extensions::get().direct = nullptr;
  scenario::Extensions::get().unrecorded = nullptr;
}

}  // namespace

engine::Runtime& Session::runtime() {
  return game_->runtime();
}

std::unique_ptr<Session> Session::start(const std::vector<std::string>& args, const char* argv0,
                                        const Platform& platform, int& exitCode) {
  std::unique_ptr<Session> s(new Session());
  Options& options = s->options_;
  std::string error;
  exitCode = 0;
  if (!parseOptions(args, options, error)) {
    exitCode = fail(error + " (try --help)");
    return nullptr;
  }
  if (options.help) {
    std::fputs(helpText().c_str(), stdout);
    return nullptr;
  }
  if (options.version) {
    std::printf("switchback %s\n", SWITCHBACK_VERSION);
    return nullptr;
  }
  if (options.log && !engine::Log::get().toFile(*options.log)) {
    exitCode = fail("cannot write the log to " + *options.log);
    return nullptr;
  }
  registerAllClasses();
  if (!options.check.empty()) {
    exitCode = checkSceneFiles(
        options.check, std::cerr, std::cout,
        platform.missingFiles ? platform.missingFiles() : std::vector<std::string>{});
    return nullptr;
  }

  // A recording to play is read whole and checked before anything starts.
  std::optional<replay::Recording> recording;
  if (options.replay) {
    replay::ReadError why;
    recording.emplace();
    if (!replay::readRecording(*options.replay, SWITCHBACK_VERSION, *recording, why)) {
      std::fprintf(stderr, "switchback: %s\n", why.line.c_str());
      exitCode = 2;
      return nullptr;
    }
    if (!options.sized) {
      options.width = std::clamp(recording->header.width, 64, 16384);
      options.height = std::clamp(recording->header.height, 64, 16384);
    }
  }
  // So is a script: a malformed one runs nothing, not even a window.
  if (options.scenario) {
    s->script_ = std::make_unique<scenario::Script>();
    if (!scenario::readScenarioFile(*options.scenario, *s->script_, std::cerr)) {
      exitCode = 2;
      return nullptr;
    }
  }
  std::unique_ptr<replay::Writer> writer;
  if (options.record) {
    writer = replay::Writer::open(*options.record, error);
    if (!writer) {
      exitCode = fail(error);
      return nullptr;
    }
  }

  GameOptions gameOptions;
  gameOptions.argv0 = argv0;
  gameOptions.fps = recording ? recording->header.fps : options.fps;
  options.fps = gameOptions.fps;
  if (options.store) gameOptions.storePath = options.store;
  // A replay starts from the values in its file, never from the player's save.
  gameOptions.memoryStore = (options.scenario.has_value() || recording) && !options.store;
  gameOptions.openLinks = !options.scenario.has_value() && !recording;
  // A player's run shows the splash first; scripts, replays and a level
  // asked for by number load other scenes from the start.
  gameOptions.scenesLater = !options.scenario && !recording && !options.level;
  s->game_ = Game::create(gameOptions, error);
  if (!s->game_) {
    exitCode = fail(error);
    return nullptr;
  }
  // The game is read before its window opens: a browser starts its GPU
  // meanwhile, and content that cannot be played opens no window.
  if (!options.headless) {
    if (!platform.openWindow) {
      exitCode = fail("this build has no window; use --headless");
      return nullptr;
    }
    // A game with no text could not be played: one line, and no window.
    if (auto missing = platform.missingFiles ? platform.missingFiles() : std::vector<std::string>();
        !missing.empty()) {
      exitCode = fail("cannot start: " + missing.front());
      return nullptr;
    }
    WindowRequest request;
    request.width = options.width;
    request.height = options.height;
    request.fullscreen = options.fullscreen;
    request.scenario = options.scenario.has_value();
    s->window_ = platform.openWindow(request, error);
    if (!s->window_) {
      exitCode = fail(error);
      return nullptr;
    }
  }

  engine::Runtime& rt = s->game_->runtime();
  // Physics runs in every mode: headless drops only the window, the picture
  // and the sound, so a script drives the bus as a player does.
  if (platform.physics) rt.setPhysics(platform.physics(rt.world()));
  if (gameOptions.openLinks && platform.urlOpener) rt.app().setUrlOpener(platform.urlOpener());
  if (s->window_) s->window_->attach(rt);

  if (recording) {
    s->playback_ = std::make_unique<replay::Playback>(*options.replay, std::move(*recording), rt,
                                                      s->window_ != nullptr);
    s->pacing_ = s->window_ ? Pacing::RealTime : Pacing::Unpaced;
    return s;
  }

  if (writer) {
    s->recorder_ = std::make_unique<replay::Recorder>(rt, std::move(writer), SWITCHBACK_VERSION);
    replay::Recorder& recorder = *s->recorder_;
    scenario::Extensions::get().direct =
        [&recorder](engine::GameObject& o, std::optional<float> slide,
                    const std::function<bool()>& act) { return recorder.direct(o, slide, act); };
    if (options.scenario)
      scenario::Extensions::get().unrecorded = [file = *options.scenario](int line,
                                                                          const char* what) {
        std::fprintf(stderr,
                     "switchback: %s:%d: '%s' is no player's doing and is not in the recording; "
                     "its replay may end otherwise\n",
                     file.c_str(), line, what);
      };
  }

  if (options.level) {
    // As the level buttons do: the level number, then the level scene.
    game::MainMenu::levelNo = *options.level;
    rt.scenes().load(2);
  }
  if (s->script_) {
    s->runner_ = std::make_unique<scenario::Runner>(*s->game_, *s->script_, std::cout);
    Session& self = *s;
    s->runner_->atEnd([&self](std::ostream& out) {
      if (!self.finishRecording(out)) self.exitCode_ = 2;
    });
    s->pacing_ = Pacing::Unpaced;
    // The lines before the first frame run now.
    s->runner_->start();
    return s;
  }
  if (!options.level) s->game_->boot();
  s->pacing_ = s->window_ ? Pacing::RealTime : Pacing::Fixed;
  // Only a player's own run in a window may choose from how fast it draws.
  rt.offerFrameTiming(s->window_ != nullptr);
  return s;
}

Session::~Session() {
  clearScriptHooks();
}

bool Session::frame(std::int64_t realTicks) {
  if (over_) return false;
  engine::Runtime& rt = game_->runtime();
  // A scene asked for loads at the end of a frame, so a player's first frame
  // only loads the splash and the second shows it: what waits for later
  // comes after that.
  if (framesRun_ == 2 && !afterSplash()) return false;
  ++framesRun_;
  if (runner_) {
    if (runner_->done()) {
      int rc = runner_->exitCode();
      // A recording that could not be written fails a script that passed.
      return end(exitCode_ != 0 && rc == 0 ? exitCode_ : rc);
    }
    rt.frame();
    runner_->frameDone();
    return true;
  }
  if (stopRequested() || rt.app().quitRequested() || (playback_ && !playback_->more()))
    return end(playback_ ? playback_->finish() : finishRecording(std::cout) ? 0 : 2);
  if (pacing_ == Pacing::RealTime)
    rt.frame(realTicks);
  else
    rt.frame();
  return true;
}

// The splash is on the screen: a player's run reads what it left for later
// behind it, and the sound starts.
bool Session::afterSplash() {
  std::string error;
  if (!game_->readScenes(error)) return end(fail(error));
  if (window_) window_->attachSound(game_->runtime(), game_->sounds());
  return true;
}

bool Session::end(int code) {
  over_ = true;
  // A run that closes with changes the disk would not take has lost them:
  // the player is told in one line, and the run does not count as a success.
  const std::string lost = game_->runtime().store().saveBeforeClosing();
  if (!lost.empty()) {
    std::fprintf(stderr, "switchback: %s\n", lost.c_str());
    if (code == 0) code = kUnsavedExit;
  }
  exitCode_ = code;
  playback_.reset();
  clearScriptHooks();
  return false;
}

// The recording ends with the line its replay will print, for comparing.
bool Session::finishRecording(std::ostream& out) {
  if (!recorder_) return true;
  std::string summary = replay::summaryLine(game_->runtime());
  out << summary << "\n";
  out.flush();
  if (recorder_->finish(summary)) return true;
  std::fprintf(stderr, "switchback: %s: the recording could not be written whole: %s\n",
               options_.record->c_str(), recorder_->error().c_str());
  return false;
}

}  // namespace app
