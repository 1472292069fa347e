#include "app/game.h"
#include "app/scenario/compare.h"
#include "app/scenario/runner.h"
#include "app/scenario/walker.h"
#include "app/stop_signal.h"
#include "engine/runtime.h"

namespace scenario {

bool Runner::frame() {
  if (app::stopRequested()) {
    stopped_ = true;
    return false;
  }
  game_.runtime().frame();
  return applyRules();
}

bool Runner::frames(long n) {
  for (long i = 0; i < n; ++i)
    if (!frame()) return false;
  return true;
}

// Real time, not the game's: while the game is held no game time passes.
bool Runner::realSeconds(double seconds) {
  engine::Runtime& rt = game_.runtime();
  std::int64_t until = rt.realTicks() + engine::Clock::ticks(seconds);
  while (rt.realTicks() < until)
    if (!frame()) return false;
  return true;
}

// Frames that a rule's own line runs (a click in a window) do not run the
// rules again: the next rules to look see what those frames did at once.
bool Runner::applyRules() {
  if (inRule_) return true;
  Walker walker(game_.runtime(), &kept_);
  for (std::size_t i = 0; i < rules_.size(); ++i) {
    bool holds = evaluate(rules_[i].command->check, walker).pass;
    bool became = holds && !rules_[i].held;
    rules_[i].held = holds;
    if (!became) continue;
    inRule_ = true;
    bool ok = execute(*rules_[i].command->action);
    inRule_ = false;
    if (!ok) return false;
  }
  return true;
}

}  // namespace scenario
