#pragma once

#include <cstdint>
#include <memory>

#include "engine/clock.h"
#include "engine/scene_manager.h"
#include "engine/scheduler.h"
#include "engine/services/ads.h"
#include "engine/services/app.h"
#include "engine/services/input.h"
#include "engine/store/store.h"
#include "engine/world.h"

namespace engine {

// Steps the physics world; the desktop build plugs a real one in.
class PhysicsBackend {
 public:
  virtual ~PhysicsBackend() = default;
  // One fixed step; reports trigger and contact changes through the world.
  virtual void step(World& world, double seconds) = 0;
};

// Draws a frame; absent when headless.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void render(const World& world) = 0;
};

// The running engine: one per process at a time. Owns the world, clock,
// scheduler, scenes and services, and runs frames in a fixed order.
class Runtime {
 public:
  explicit Runtime(std::unique_ptr<Store> store);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& get();
  static bool exists();

  World& world() { return world_; }
  Clock& clock() { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  SceneManager& scenes() { return scenes_; }
  App& app() { return app_; }
  Ads& ads() { return ads_; }
  Input& input() { return input_; }
  Store& store() { return *store_; }

  void setPhysics(std::unique_ptr<PhysicsBackend> p) { physics_ = std::move(p); }
  void setRenderer(std::unique_ptr<RenderBackend> r) { renderer_ = std::move(r); }

  // Headless frames take a fixed real time: 1/fps s each, without drift.
  void setFixedFrameRate(int fps);
  int fixedFrameRate() const { return fps_; }

  // One frame of fixed real time, or of the real time given.
  void frame();
  void frame(std::int64_t realTicks);

 private:
  Clock clock_;
  World world_;
  Scheduler scheduler_;
  SceneManager scenes_;
  App app_;
  Ads ads_;
  Input input_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<PhysicsBackend> physics_;
  std::unique_ptr<RenderBackend> renderer_;
  int fps_ = 60;
  std::uint64_t fixedFrames_ = 0;
  Runtime* previous_;
};

// Short ways for game code to reach the running engine.
inline Clock& gameClock() {
  return Runtime::get().clock();
}
inline Store& store() {
  return Runtime::get().store();
}
inline App& app() {
  return Runtime::get().app();
}
inline Ads& ads() {
  return Runtime::get().ads();
}
inline Input& input() {
  return Runtime::get().input();
}
inline SceneManager& scenes() {
  return Runtime::get().scenes();
}
inline World& world() {
  return Runtime::get().world();
}

}  // namespace engine
