#include "app/game.h"
#include "app/scenario/compare.h"
#include "app/scenario/runner.h"
#include "app/scenario/walker.h"
#include "app/stop_signal.h"
#include "engine/runtime.h"

namespace scenario {

void Runner::start() {
  top_ = play();
  engine::resumeChain(top_->handle());
}

void Runner::frameDone() {
  engine::resumeChain(std::exchange(waiting_, {}));
}

bool Runner::done() const {
  return top_ && top_->handle().done();
}

int Runner::exitCode() const {
  // A fault in the runner itself ends the script, never the program.
  if (top_->handle().promise().error) return 2;
  return failed_ == 0 ? 0 : 1;
}

int Runner::run() {
  start();
  while (!done()) {
    game_.runtime().frame();
    frameDone();
  }
  return exitCode();
}

Step Runner::frame() {
  if (app::stopRequested()) {
    stopped_ = true;
    co_return false;
  }
  co_await HostFrame{*this};
  co_return co_await applyRules();
}

Step Runner::frames(long n) {
  for (long i = 0; i < n; ++i)
    if (!co_await frame()) co_return false;
  co_return true;
}

// Real time, not the game's: while the game is held no game time passes.
Step Runner::realSeconds(double seconds) {
  engine::Runtime& rt = game_.runtime();
  std::int64_t until = rt.realTicks() + engine::Clock::ticks(seconds);
  while (rt.realTicks() < until)
    if (!co_await frame()) co_return false;
  co_return true;
}

// Frames that a rule's own line runs (a click in a window) do not run the
// rules again: the next rules to look see what those frames did at once.
Step Runner::applyRules() {
  if (inRule_) co_return true;
  Walker walker(game_.runtime(), &kept_);
  for (std::size_t i = 0; i < rules_.size(); ++i) {
    bool holds = evaluate(rules_[i].command->check, walker).pass;
    bool became = holds && !rules_[i].held;
    rules_[i].held = holds;
    if (!became) continue;
    inRule_ = true;
    bool ok = co_await execute(*rules_[i].command->action);
    inRule_ = false;
    if (!ok) co_return false;
  }
  co_return true;
}

}  // namespace scenario
