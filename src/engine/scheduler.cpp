#include "engine/scheduler.h"

#include <algorithm>
#include <functional>

#include "engine/behaviour.h"
#include "engine/clock.h"
#include "engine/guard.h"
#include "engine/log.h"
#include "engine/reflection.h"

namespace engine {

namespace {
Scheduler* g_active = nullptr;

// Earliest wake first; among equals, the one queued first.
struct Later {
  template <class E>
  bool operator()(const E& a, const E& b) const {
    // (a max-heap on this order keeps the earliest at the front)
    return a.wake != b.wake ? a.wake > b.wake : a.seq > b.seq;
  }
};
}  // namespace

Scheduler::Scheduler(const Clock& clock) : clock_(clock), previous_(g_active) {
  runs_.emplace_back();  // slot 0: no run
  g_active = this;
}

Scheduler::~Scheduler() {
  clear();
  if (g_active == this) g_active = previous_;
}

Scheduler& Scheduler::active() {
  if (!g_active) throw std::logic_error("no scheduler is running");
  return *g_active;
}

void Scheduler::start(Behaviour& owner, const char* name, Routine routine) {
  Routine::Handle top = routine.release();
  if (!top) return;
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(runs_.size());
    runs_.emplace_back();
  }
  static std::uint32_t generations = 0;
  Run& run = runs_[slot];
  run = Run{top, top, &owner, name, ++generations, false, false};
  owner.runs_.push_back(slot);
  ++runCount_;
  // The first steps, up to the first wait, run now.
  resume(slot);
}

void Scheduler::resume(std::uint32_t slot) {
  std::uint32_t outer = current_;
  current_ = slot;
  runs_[slot].running = true;
  resumeChain(runs_[slot].resumePoint);
  // runs_ may have grown while the routine ran; look the run up again.
  Run& run = runs_[slot];
  run.running = false;
  current_ = outer;
  if (run.top.done() || run.killed) finish(slot);
}

void Scheduler::finish(std::uint32_t slot) {
  Run& run = runs_[slot];
  if (run.top.done() && run.top.promise().error) {
    const std::string& cls = run.owner->classInfo().name;
    const char* name = run.name;
    std::exception_ptr error = run.top.promise().error;
    guarded(cls, name, [&] { std::rethrow_exception(error); });
  }
  run.top.destroy();
  std::erase(run.owner->runs_, slot);
  run = Run{};
  free_.push_back(slot);
  --runCount_;
}

void Scheduler::stopAll(Behaviour& owner) {
  auto slots = owner.runs_;
  for (std::uint32_t slot : slots) {
    Run& run = runs_[slot];
    if (run.running) {
      // It is on the stack right now: it ends at its next wait.
      run.killed = true;
    } else {
      run.killed = true;
      finish(slot);
    }
  }
}

void Scheduler::push(std::int64_t wake, coro::coroutine_handle<> h) {
  if (current_ == 0) throw std::logic_error("wait() outside a running routine");
  Run& run = runs_[current_];
  run.resumePoint = h;
  if (run.killed) return;  // no wake-up: the run ends when its step returns
  heap_.push_back({wake, seq_++, current_, run.generation});
  std::push_heap(heap_.begin(), heap_.end(), Later{});
}

void Scheduler::suspendFor(coro::coroutine_handle<> h, double seconds) {
  push(clock_.gameTicks() + Clock::ticks(seconds), h);
}

void Scheduler::suspendOneFrame(coro::coroutine_handle<> h) {
  push(clock_.gameTicks(), h);
}

void Scheduler::invoke(Behaviour& owner, const MethodInfo& method, double seconds) {
  delayed_.push_back({clock_.gameTicks() + Clock::ticks(seconds), seq_++, refTo(owner), &method});
}

void Scheduler::resumeDue() {
  const std::int64_t now = clock_.gameTicks();
  // What is queued during this phase waits for the next frame, so that a
  // routine that waits no time cannot spin within one frame.
  const std::uint64_t limit = seq_;
  while (!heap_.empty() && heap_.front().wake <= now && heap_.front().seq < limit) {
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    Entry e = heap_.back();
    heap_.pop_back();
    if (runs_[e.run].generation != e.generation || runs_[e.run].killed) continue;
    resume(e.run);
  }
  runDelayedCalls(limit);
}

void Scheduler::runDelayedCalls(std::uint64_t limit) {
  if (delayed_.empty()) return;
  const std::int64_t now = clock_.gameTicks();
  dueCalls_.clear();
  auto due = [&](const Delayed& d) { return d.due <= now && d.seq < limit; };
  for (const Delayed& d : delayed_)
    if (due(d)) dueCalls_.push_back(d);
  std::erase_if(delayed_, due);
  std::sort(dueCalls_.begin(), dueCalls_.end(), [](const Delayed& a, const Delayed& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (const Delayed& d : dueCalls_) {
    Behaviour* b = d.owner.tryGet();
    if (!b) continue;
    guarded(b->classInfo().name, d.method->name, [&] { d.method->invoke(*b, Value()); });
  }
}

void Scheduler::clear() {
  for (std::uint32_t slot = 1; slot < runs_.size(); ++slot) {
    Run& run = runs_[slot];
    if (!run.top) continue;
    if (run.running) {
      run.killed = true;
    } else {
      run.top.destroy();
      std::erase(run.owner->runs_, slot);
      run = Run{};
      free_.push_back(slot);
      --runCount_;
    }
  }
  heap_.clear();
  delayed_.clear();
}

}  // namespace engine
