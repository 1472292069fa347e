#pragma once

#include <ostream>
#include <string>

#include "app/scenario/script.h"

namespace app {
class Game;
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

 private:
  // False when the script must stop (a failed until, or an action that a
  // player could not have made).
  bool execute(const Command& c);
  bool check(const Command& c, const Check& check, bool pass, const std::string& got);
  bool fail(const Command& c, const std::string& expected, const std::string& got);
  void frames(long n);
  void realSeconds(double seconds);

  app::Game& game_;
  const Script& script_;
  std::ostream& out_;
  int passed_ = 0;
  int failed_ = 0;
};

// Reads, checks and runs one script file headless; the exit code of the run
// (0 passed, 1 a check failed, 2 malformed or could not start).
int runScenarioFile(const std::string& file, app::Game& game, std::ostream& out, std::ostream& err);

}  // namespace scenario
