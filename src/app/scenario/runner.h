#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/scenario/kept.h"
#include "app/scenario/script.h"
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

  // 0 when every check passed, 1 otherwise.
  int run();
  // Writes more just before the last line (`N passed, M failed`).
  void atEnd(std::function<void(std::ostream&)> write) { atEnd_ = std::move(write); }

 private:
  // False when the script must stop (a failed until, or an action that a
  // player could not have made).
  bool execute(const Command& c);
  bool check(const Command& c, const Check& check, bool pass, const std::string& got);
  bool fail(const Command& c, const std::string& expected, const std::string& got);
  // Every frame the script runs goes through here, so the standing rules see
  // each one; false when a rule's line failed and the script must end.
  bool frame();
  bool frames(long n);
  bool realSeconds(double seconds);
  bool applyRules();
  bool click(const Command& c);
  bool clickOnScreen(const Command& c, const engine::GameObject& button, const std::string& want);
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
};

// Reads, checks and runs one script file headless; the exit code of the run
// (0 passed, 1 a check failed, 2 malformed or could not start).
// Scripts larger than this are refused unread: the runner keeps about a
// kilobyte for each line, and a real script is a few kilobytes.
inline constexpr std::size_t kMaxScriptBytes = 1u << 20;

int runScenarioFile(const std::string& file, app::Game& game, std::ostream& out, std::ostream& err,
                    const std::function<void(std::ostream&)>& atEnd = {});

}  // namespace scenario
