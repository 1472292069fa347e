#include "engine/runtime.h"

#include <chrono>
#include <stdexcept>

#include "engine/animation/animation_stepper.h"
#include "engine/particles/particle_stepper.h"

namespace engine {

namespace {
Runtime* g_runtime = nullptr;
}

Runtime::Runtime(std::unique_ptr<Store> store)
    : scheduler_(clock_),
      store_(std::move(store)),
      physics_(std::make_unique<NullPhysics>()),
      renderer_(std::make_unique<NullRenderer>()),
      audio_(std::make_unique<NullAudio>()),
      inputBackend_(std::make_unique<NullInput>()),
      previous_(g_runtime) {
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

void Runtime::setPhysics(std::unique_ptr<PhysicsBackend> p) {
  physics_ = p ? std::move(p) : std::make_unique<NullPhysics>();
}

void Runtime::setRenderer(std::unique_ptr<RenderBackend> r) {
  renderer_ = r ? std::move(r) : std::make_unique<NullRenderer>();
}

void Runtime::setAudio(std::unique_ptr<AudioBackend> a) {
  audio_ = a ? std::move(a) : std::make_unique<NullAudio>();
}

void Runtime::setInputBackend(std::unique_ptr<InputBackend> i) {
  inputBackend_ = i ? std::move(i) : std::make_unique<NullInput>();
}

std::unique_ptr<InputBackend> Runtime::takeInputBackend() {
  std::unique_ptr<InputBackend> taken = std::move(inputBackend_);
  inputBackend_ = std::make_unique<NullInput>();
  return taken;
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
  if (tap_) realTicks = tap_->beforeFrame(*this, realTicks);
  if (timingOffered_ && framesTimed_) {
    using Wall = std::chrono::steady_clock;
    const Wall::time_point begun = Wall::now();
    frameBody(realTicks);
    renderer_->finish();
    lastFrameCost_ =
        std::chrono::duration_cast<std::chrono::microseconds>(Wall::now() - begun).count();
  } else {
    frameBody(realTicks);
    lastFrameCost_ = -1;
  }
  if (tap_) tap_->afterFrame(*this);
}

void Runtime::frameBody(std::int64_t realTicks) {
  realTicks_ += realTicks;
  inputBackend_->poll(input_);
  if (held() != wasHeld_) {
    wasHeld_ = held();
    audio_->setHeld(wasHeld_);
  }
  if (held()) {
    // Nothing moves and no input reaches the game until the focus is back.
    if (drawing_) renderer_->render(world_, FrameInfo{true});
    input_.endFrame();
    return;
  }
  input_.beginFrame();
  clock_.advance(realTicks);
  world_.runStarts();
  ui_.process(world_, input_, screenSize_);
  for (int steps = clock_.takeFixedSteps(); steps > 0; --steps) {
    world_.runFixedUpdates();
    physics_->step(world_, Clock::seconds(Clock::kFixedStepTicks));
  }
  physics_->present(world_, clock_.fixedStepFraction());
  world_.runUpdates();
  scheduler_.resumeDue();
  // Animation poses its objects in scaled game time, after the game has had
  // its say this frame and before the cameras follow what moved.
  stepAnimators(world_, Clock::seconds(clock_.deltaTicks()));
  world_.runLateUpdates();
  // Effects move once a frame in scaled game time, from where the late
  // updates left their objects and the view, so the picture shows them there.
  stepParticles(world_, clock_.deltaTime());
  audio_->update(world_);
  if (drawing_) renderer_->render(world_, FrameInfo{false});
  input_.endFrame();
  world_.flushDestroyed();
  scenes_.applyPending(world_, scheduler_);
}

}  // namespace engine
