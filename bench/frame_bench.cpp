// What one engine frame costs with a busy scene: many behaviours with an update
// hook and many timed sequences waiting; and what starting a sequence costs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>

#include "allocation_counter.h"
#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace {

class NoStore : public engine::Store {
 public:
  std::int32_t getInt(const std::string&) const override { return 0; }
  void setInt(const std::string&, std::int32_t) override {}
  float getFloat(const std::string&) const override { return 0; }
  void setFloat(const std::string&, float) override {}
  bool hasInt(const std::string&) const override { return false; }
  bool hasFloat(const std::string&) const override { return false; }
};

// A behaviour with a little per-frame work and sequences that wait in a loop.
class Spinner : public engine::Behaviour {
  ENGINE_COMPONENT(Spinner)
 public:
  float angle = 0;
  long ticks = 0;
  void update() override { angle += 0.5f * engine::gameClock().deltaTime(); }
  engine::Routine pulse(double period) {
    for (;;) {
      co_await engine::wait(period);
      ++ticks;
    }
  }
  engine::Routine once() { co_await engine::wait(1000.0); }
};

const engine::ClassInfo& Spinner::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<Spinner, engine::Behaviour>("Spinner").build();
  return info;
}

struct BusyScene {
  engine::Runtime rt{std::make_unique<NoStore>()};
  std::vector<Spinner*> spinners;

  BusyScene(int behaviours, int routines) {
    engine::Log::get().toNowhere();
    for (int i = 0; i < behaviours; ++i) {
      engine::GameObject& o = rt.world().createObject("Spinner" + std::to_string(i));
      spinners.push_back(&o.addComponent<Spinner>());
      rt.world().awaken(o);
    }
    for (int i = 0; i < routines; ++i) {
      Spinner& s = *spinners[static_cast<std::size_t>(i % behaviours)];
      // Periods from 0.25 s to 2 s: a few dozen wake-ups every frame.
      s.startRoutine("pulse", s.pulse(0.25 + (i % 8) * 0.25));
    }
    for (int i = 0; i < 240; ++i) rt.frame();  // past first wake-ups and start-up
  }
  ~BusyScene() { engine::Log::get().toStderr(); }
};

void BM_Frame(benchmark::State& state) {
  BusyScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  long allocations = 0;
  long frames = 0;
  for (auto _ : state) {
    long before = allocationCount();
    scene.rt.frame();
    allocations += allocationCount() - before;
    ++frames;
  }
  state.counters["allocs/frame"] = double(allocations) / double(frames);
  state.counters["routines"] = double(scene.rt.scheduler().runCount());
}
BENCHMARK(BM_Frame)->Args({1000, 10000})->Unit(benchmark::kMicrosecond);

void BM_RoutineStart(benchmark::State& state) {
  BusyScene scene(100, 0);
  Spinner& s = *scene.spinners[0];
  long started = 0;
  for (auto _ : state) {
    s.startRoutine("once", s.once());
    if (++started % 10000 == 0) {
      state.PauseTiming();
      s.stopRoutines();
      state.ResumeTiming();
    }
  }
  s.stopRoutines();
}
BENCHMARK(BM_RoutineStart)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
