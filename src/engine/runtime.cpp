#include "engine/runtime.h"

#include <stdexcept>

namespace engine {

namespace {
Runtime* g_runtime = nullptr;
}

Runtime::Runtime(std::unique_ptr<Store> store)
    : scheduler_(clock_), store_(std::move(store)), previous_(g_runtime) {
  g_runtime = this;
}

Runtime::~Runtime() {
  // Hooks of the last scene still run as it goes, with the engine in place.
  scheduler_.clear();
  world_.clear();
  if (g_runtime == this) g_runtime = previous_;
}

Runtime& Runtime::get() {
  if (!g_runtime) throw std::logic_error("the engine is not running");
  return *g_runtime;
}

bool Runtime::exists() {
  return g_runtime != nullptr;
}

void Runtime::setFixedFrameRate(int fps) {
  fps_ = fps > 0 ? fps : 60;
  fixedFrames_ = 0;
}

void Runtime::frame() {
  // Frame n ends at n/fps s exactly, so rounding never accumulates.
  std::int64_t before = std::int64_t(fixedFrames_) * Clock::kTicksPerSecond / fps_;
  ++fixedFrames_;
  std::int64_t after = std::int64_t(fixedFrames_) * Clock::kTicksPerSecond / fps_;
  frame(after - before);
}

void Runtime::frame(std::int64_t realTicks) {
  clock_.advance(realTicks);
  world_.runStarts();
  for (int steps = clock_.takeFixedSteps(); steps > 0; --steps) {
    world_.runFixedUpdates();
    if (physics_) physics_->step(world_, Clock::seconds(Clock::kFixedStepTicks));
  }
  world_.runUpdates();
  scheduler_.resumeDue();
  world_.runLateUpdates();
  if (renderer_) renderer_->render(world_);
  input_.backDown = false;
  world_.flushDestroyed();
  scenes_.applyPending(world_, scheduler_);
}

}  // namespace engine
