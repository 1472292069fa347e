#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/clip_library.h"
#include "engine/backends/audio_backend.h"
#include "engine/backends/physics_backend.h"
#include "engine/backends/render_backend.h"
#include "engine/clock.h"
#include "engine/frame_tap.h"
#include "engine/input/input.h"
#include "engine/input/input_backend.h"
#include "engine/render_quality.h"
#include "engine/scene_manager.h"
#include "engine/scheduler.h"
#include "engine/services/ads.h"
#include "engine/services/app.h"
#include "engine/store/store.h"
#include "engine/ui/ui_events.h"
#include "engine/world.h"

namespace engine {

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
  ClipLibrary& clips() { return clips_; }

  // Backends: null ones until the platform plugs real ones in.
  void setPhysics(std::unique_ptr<PhysicsBackend> p);
  void setRenderer(std::unique_ptr<RenderBackend> r);
  void setAudio(std::unique_ptr<AudioBackend> a);
  void setInputBackend(std::unique_ptr<InputBackend> i);
  // Hands the input backend over (to be wrapped), leaving a null one.
  std::unique_ptr<InputBackend> takeInputBackend();
  PhysicsBackend& physics() { return *physics_; }
  RenderBackend& renderer() { return *renderer_; }
  AudioBackend& audio() { return *audio_; }
  InputBackend& inputBackend() { return *inputBackend_; }

  // The screen in pixels, as UI layout and pointer presses see it; headless
  // runs keep the default window size.
  Vec2 screenSize() const { return screenSize_; }
  void setScreenSize(Vec2 size) { screenSize_ = size; }
  UiEvents& ui() { return ui_; }

  // The whole game holds while the window has lost the focus: no game time,
  // no physics, no sound, only the picture with its note.
  bool held() const { return !input_.focused(); }
  // Real time that has passed, held or not: what a script's time limits count.
  std::int64_t realTicks() const { return realTicks_; }

  // Headless frames take a fixed real time: 1/fps s each, without drift.
  void setFixedFrameRate(int fps);
  int fixedFrameRate() const { return fps_; }

  // What the picture is drawn at; the renderer reads it each frame.
  const RenderQuality& renderQuality() const { return quality_; }
  void setRenderQuality(const RenderQuality& quality) { quality_ = quality; }

  // Frame timing, for choices made from how fast this machine draws. Only a
  // host that paces a player's frames by the wall clock offers it, so that
  // scripted, replayed and headless runs, which must come out the same each
  // time, never see a time. While frames are timed, each frame's drawing is
  // finished before its clock stops.
  void offerFrameTiming(bool offered) { timingOffered_ = offered; }
  bool frameTimingOffered() const { return timingOffered_; }
  void setFramesTimed(bool timed) { framesTimed_ = timed; }
  // The real time the last frame took to make and draw, or -1 when untimed.
  std::int64_t lastFrameCost() const { return lastFrameCost_; }

  // A tap that sees every frame (null: none); the caller keeps it alive.
  void setFrameTap(FrameTap* tap) { tap_ = tap; }

  // Whether frames are drawn: a host that runs several frames for one screen
  // refresh (a script in a browser page) draws only one of them.
  void setDrawing(bool on) { drawing_ = on; }

  // One frame of fixed real time, or of the real time given.
  void frame();
  void frame(std::int64_t realTicks);

 private:
  void frameBody(std::int64_t realTicks);

  Clock clock_;
  World world_;
  Scheduler scheduler_;
  SceneManager scenes_;
  App app_;
  Ads ads_;
  Input input_;
  UiEvents ui_;
  ClipLibrary clips_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<PhysicsBackend> physics_;
  std::unique_ptr<RenderBackend> renderer_;
  std::unique_ptr<AudioBackend> audio_;
  std::unique_ptr<InputBackend> inputBackend_;
  Vec2 screenSize_{1280, 720};
  bool wasHeld_ = false;
  bool drawing_ = true;
  RenderQuality quality_;
  bool timingOffered_ = false;
  bool framesTimed_ = false;
  std::int64_t lastFrameCost_ = -1;
  std::int64_t realTicks_ = 0;
  int fps_ = 60;
  std::uint64_t fixedFrames_ = 0;
  Runtime* previous_;
  FrameTap* tap_ = nullptr;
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
