#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run_main.h"

namespace engine {
class Runtime;
}
namespace replay {
class Playback;
class Recorder;
}  // namespace replay
namespace scenario {
class Runner;
struct Script;
}  // namespace scenario

namespace app {

class Game;

// How a host times a session's frames.
enum class Pacing {
  RealTime,  // a player's window: each frame as long as it really took
  Fixed,     // headless play: 1/fps s each, kept to the wall clock
  Unpaced,   // scripts and replays: fixed frames, as fast as they are made
};

// One run of the game as its command line asks for it (play, a scenario or a
// replay, in a window or headless), driven a frame at a time by whatever
// hosts it: a loop on the desktop, the page's frame callback in a browser.
// Everything a frame needs lives here, not on the host's stack.
class Session {
 public:
  // Sets the run up; null with exitCode set when there is nothing to run
  // (help, version, --check) or it cannot start (the reason is printed).
  static std::unique_ptr<Session> start(const std::vector<std::string>& args, const char* argv0,
                                        const Platform& platform, int& exitCode);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Runs one frame; under RealTime pacing it counts the real time given.
  // False once the run is over (nothing was run then); exitCode() says how
  // it ended.
  bool frame(std::int64_t realTicks = 0);
  int exitCode() const { return exitCode_; }

  Pacing pacing() const { return pacing_; }
  int fps() const { return options_.fps; }
  bool windowed() const { return window_ != nullptr; }
  engine::Runtime& runtime();

 private:
  Session() = default;
  // The run's end: the recording written, the scenario's or replay's verdict.
  bool end(int code);
  bool afterSplash();
  bool finishRecording(std::ostream& out);

  Options options_;
  Pacing pacing_ = Pacing::Fixed;
  bool over_ = false;
  int exitCode_ = 0;
  std::int64_t framesRun_ = 0;
  // Declared in the order they may go: the game before the window it draws
  // in, and what reads the game before the game.
  std::unique_ptr<WindowHost> window_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<replay::Recorder> recorder_;
  std::unique_ptr<replay::Playback> playback_;
  std::unique_ptr<scenario::Script> script_;
  std::unique_ptr<scenario::Runner> runner_;
};

}  // namespace app
