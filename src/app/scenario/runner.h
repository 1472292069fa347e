#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/scenario/kept.h"
#include "app/scenario/script.h"
#include "app/scenario/step.h"
#include "engine/math.h"

namespace app {
class Game;
}

namespace engine {
class GameObject;
}

namespace scenario {

// Plays a parsed script against the running game and reports as the script
// contract says: one line per failed check, then `N passed, M failed`.
class Runner {
 public:
  Runner(app::Game& game, const Script& script, std::ostream& out)
      : game_(game), script_(script), out_(out) {}

  // Plays the whole script, running the game's frames itself: 0 when every
  // check passed, 1 otherwise.
  int run();

  // The same, for a host that runs the frames: start() plays the script up
  // to the first frame it needs; after each frame the host runs,
  // frameDone() plays on to the next, until done().
  void start();
  void frameDone();
  bool done() const;
  int exitCode() const;
  // Writes more just before the last line (`N passed, M failed`).
  void atEnd(std::function<void(std::ostream&)> write) { atEnd_ = std::move(write); }

 private:
  // False when the script must stop (a failed until, or an action that a
  // player could not have made).
  Step play();
  Step execute(const Command& c);
  bool check(const Command& c, const Check& check, bool pass, const std::string& got);
  bool fail(const Command& c, const std::string& expected, const std::string& got);
  // Every frame the script runs goes through here, so the standing rules see
  // each one; false when a rule's line failed and the script must end.
  Step frame();
  Step frames(long n);
  Step realSeconds(double seconds);
  Step applyRules();
  Step click(const Command& c);
  Step clickOnScreen(const Command& c, const engine::GameObject& button, const std::string& want);

  // `co_await HostFrame{*this}`: the script waits while the host runs a frame.
  struct HostFrame {
    Runner& runner;
    bool await_ready() const noexcept { return false; }
    void await_suspend(engine::coro::coroutine_handle<> h) noexcept { runner.waiting_ = h; }
    void await_resume() const noexcept {}
  };
  // A script value with `$NAME` read: false (a failed action) when it cannot be.
  bool literal(const Command& c, const Operand& written, Operand& out);
  bool number(const Command& c, const Operand& written, double& out);

  // A `when` rule with whether its check held after the frame before.
  struct Rule {
    const Command* command;
    bool held;
  };

  app::Game& game_;
  const Script& script_;
  std::ostream& out_;
  int passed_ = 0;
  int failed_ = 0;
  std::vector<Rule> rules_;
  bool inRule_ = false;
  bool stopped_ = false;  // a stop signal ended the run early
  KeptValues kept_;
  engine::Vec2 pointer_;  // where the script's mouse is, for `pointer up`
  std::function<void(std::ostream&)> atEnd_;
  std::optional<Step> top_;
  engine::coro::coroutine_handle<> waiting_;
};

// Reads, checks and runs one script file headless; the exit code of the run
// (0 passed, 1 a check failed, 2 malformed or could not start).
// Scripts larger than this are refused unread: the runner keeps about a
// kilobyte for each line, and a real script is a few kilobytes.
inline constexpr std::size_t kMaxScriptBytes = 1u << 20;

// Reads and checks a script file; false after saying on err what is wrong
// with it (the run's exit code is then 2).
bool readScenarioFile(const std::string& file, Script& script, std::ostream& err);

int runScenarioFile(const std::string& file, app::Game& game, std::ostream& out, std::ostream& err,
                    const std::function<void(std::ostream&)>& atEnd = {});

}  // namespace scenario
