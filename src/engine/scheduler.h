#pragma once

#include <cstdint>
#include <vector>

#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {

class Behaviour;
class Clock;
struct MethodInfo;

// Resumes timed sequences and delayed calls when their game time comes. Runs
// live in slots with generations, so a queued wake-up for a run that was ended
// meanwhile is simply dropped.
class Scheduler {
 public:
  explicit Scheduler(const Clock& clock);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // The scheduler that wait() and nextFrame() report to.
  static Scheduler& active();

  void start(Behaviour& owner, const char* name, Routine routine);
  void stopAll(Behaviour& owner);
  void invoke(Behaviour& owner, const MethodInfo& method, double seconds);
  // The routine phase of a frame: everything due by now that was queued before it.
  void resumeDue();
  // Ends every run and delayed call (scene unload).
  void clear();

  std::size_t runCount() const { return runCount_; }

  // Called by the awaitables from inside a running routine.
  void suspendFor(coro::coroutine_handle<> h, double seconds);
  void suspendOneFrame(coro::coroutine_handle<> h);

 private:
  struct Run {
    Routine::Handle top;
    coro::coroutine_handle<> resumePoint;
    Behaviour* owner = nullptr;  // not owned; every run ends before its owner goes
    const char* name = "";
    std::uint32_t generation = 0;
    bool killed = false;
    bool running = false;
  };
  struct Entry {
    std::int64_t wake;
    std::uint64_t seq;
    std::uint32_t run;
    std::uint32_t generation;
  };
  struct Delayed {
    std::int64_t due;
    std::uint64_t seq;
    Ref<Behaviour> owner;
    const MethodInfo* method;
  };

  void push(std::int64_t wake, coro::coroutine_handle<> h);
  void resume(std::uint32_t slot);
  void finish(std::uint32_t slot);
  void runDelayedCalls(std::uint64_t limit);

  const Clock& clock_;
  std::vector<Run> runs_;
  std::vector<std::uint32_t> free_;
  std::vector<Entry> heap_;
  std::vector<Delayed> delayed_;
  std::vector<Delayed> dueCalls_;
  std::uint64_t seq_ = 0;
  std::uint32_t current_ = 0;  // slot being resumed, 0 when none
  std::size_t runCount_ = 0;
  Scheduler* previous_;
};

}  // namespace engine
