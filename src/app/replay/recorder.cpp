/*
 * Writes down for each frame what reaches the game from outside, gathered from three sources:
 * state compared with what was last seen, the input journal, and the vehicle's driver tap.
 * beforeFrame writes the header once and notes outside changes, drive adds to the frame while it
 * runs, and afterFrame adds the journal and the screen size, then hands the frame to the Writer.
 * Actions collect in frame_, which is emptied after each write, so a direct press made between
 * frames lands in the next one. finish must come last, as it ends the file.
 */
#include "app/replay/recorder.h"

#include <algorithm>

#include "app/replay/scene_place.h"
#include "app/replay/start_state.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "packages/vehicle/controls.h"

namespace replay {

namespace {

bool same(const engine::DriveAxes& a, const engine::DriveAxes& b) {
  return a.throttle == b.throttle && a.brake == b.brake && a.steer == b.steer &&
         a.accelerator == b.accelerator && a.gear == b.gear;
}

// Written at least this often, so that a crash loses a second at most.
constexpr long kFlushFrames = 60;

}  // namespace

Recorder::Recorder(engine::Runtime& rt, std::unique_ptr<Writer> writer, std::string gameVersion)
    : rt_(rt), writer_(std::move(writer)), gameVersion_(std::move(gameVersion)) {
  rt_.input().setJournal(&journal_);
  rt_.setFrameTap(this);
  vehicle::Controls::driverTap = [this](float& throttle, float& brake, float& steer) {
    drive(throttle, brake, steer);
  };
}

Recorder::~Recorder() {
  rt_.input().setJournal(nullptr);
  rt_.setFrameTap(nullptr);
  vehicle::Controls::driverTap = nullptr;
}

void Recorder::start() {
  // The start is what the first frame finds: a script's store lines and
  // set-ups before its first frame are part of it.
  started_ = true;
  Header h;
  h.gameVersion = gameVersion_;
  h.fps = rt_.fixedFrameRate();
  size_ = rt_.screenSize();
  h.width = int(size_.x);
  h.height = int(size_.y);
  captureStart(rt_, h);
  writer_->header(h);
}

std::int64_t Recorder::beforeFrame(engine::Runtime&, std::int64_t realTicks) {
  if (!started_) start();
  noteOutside();
  steps_ = 0;
  // The clamped time is both written and returned, so the game runs on the very time a replay will
  // give it, and the reader takes no larger one.
  frame_.ticks = std::clamp<std::int64_t>(realTicks, 0, kMaxFrameTicks);
  return frame_.ticks;
}

void Recorder::afterFrame(engine::Runtime& rt) {
  for (engine::InputEvent& e : journal_) {
    Action a;
    a.kind = Action::Kind::Event;
    a.event = std::move(e);
    add(std::move(a));
  }
  journal_.clear();
  if (rt.screenSize().x != size_.x || rt.screenSize().y != size_.y) {
    size_ = rt.screenSize();
    Action a;
    a.kind = Action::Kind::Size;
    // Clamped to the sizes the reader takes: a window with height 0 is written as 1.
    a.width = std::clamp(int(size_.x), 1, 16384);
    a.height = std::clamp(int(size_.y), 1, 16384);
    add(std::move(a));
  }
  // No real frame holds this much; a line the reader would refuse is cut to fit.
  while (!frame_.actions.empty() && frameLine(frame_).size() > kMaxLineBytes) {
    frame_.actions.pop_back();
    if (!trimmed_) engine::Log::get().warning("record: a frame with too many inputs was cut short");
    trimmed_ = true;
  }
  writer_->frame(frame_);
  frame_ = Frame{};
  if (++frames_ % kFlushFrames == 0) writer_->flush();
  // Loads the game itself asked for during the frame are taken as seen, so that noteOutside does
  // not write them: the replayed game will ask for them again.
  pending_ = rt.scenes().pendingIndex();
  back_ = false;
}

void Recorder::add(Action a) {
  // What a replay would refuse is left out, rather than losing the whole recording.
  if (!readsBack(a)) {
    if (!trimmed_) engine::Log::get().warning("record: an input no replay could read was left out");
    trimmed_ = true;
    return;
  }
  if (frame_.actions.size() < kMaxActionsPerFrame) frame_.actions.push_back(std::move(a));
}

void Recorder::drive(float throttle, float brake, float steer) {
  int step = steps_++;
  // Only changes are written. driven_ makes the first step count as one, even when its axes equal
  // the initial driving_.
  if (driven_ && driving_.throttle == throttle && driving_.brake == brake &&
      driving_.steer == steer)
    return;
  driven_ = true;
  driving_.throttle = throttle;
  driving_.brake = brake;
  driving_.steer = steer;
  Action a;
  a.kind = Action::Kind::Drive;
  a.step = step;
  a.held = driving_;
  add(a);
}

void Recorder::noteOutside() {
  std::optional<int> pending = rt_.scenes().pendingIndex();
  if (pending && pending != pending_) {
    Action a;
    a.kind = Action::Kind::Load;
    a.value = float(*pending);
    add(a);
  }
  pending_ = pending;
  const engine::Input& in = rt_.input();
  if (!same(in.held, held_)) {
    Action a;
    a.kind = Action::Kind::Hold;
    a.held = in.held;
    add(a);
    held_ = in.held;
  }
  if (in.backDown && !back_) {
    Action a;
    a.kind = Action::Kind::Back;
    add(a);
  }
  back_ = in.backDown;
  if (vehicle::Controls::autopilot != autopilot_) {
    autopilot_ = vehicle::Controls::autopilot;
    Action a;
    a.kind = Action::Kind::Autopilot;
    a.value = autopilot_ ? 1.0f : 0.0f;
    add(a);
  }
}

void Recorder::absorb() {
  pending_ = rt_.scenes().pendingIndex();
  held_ = rt_.input().held;
  back_ = rt_.input().backDown;
  autopilot_ = vehicle::Controls::autopilot;
}

bool Recorder::direct(const engine::GameObject& object, std::optional<float> slide,
                      const std::function<bool()>& act) {
  if (!started_) start();
  // Earlier outside changes are noted first to keep their order, and absorb then hides what the
  // press itself caused. If it asks for scene 3, pending_ becomes 3 and no load is written, since
  // replaying the press asks for it again.
  noteOutside();
  Action a;
  a.kind = slide ? Action::Kind::Slide : Action::Kind::Press;
  a.path = placeOf(rt_.world(), object);
  a.value = slide.value_or(0);
  add(std::move(a));
  bool done = act();
  absorb();
  return done;
}

bool Recorder::finish(const std::string& summary) {
  if (finished_) return true;
  finished_ = true;
  // A run without frames still needs its header before the end line.
  if (!started_) start();
  return writer_->end(frames_, summary, error_);
}

}  // namespace replay
