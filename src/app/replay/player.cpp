/*
 * Replays recorded frames by standing in for the clock, the devices and the driver of the vehicle.
 * beforeFrame reads the next frame, makes its direct actions and returns its recorded ticks; poll
 * applies its events and screen size, drive replaces the axes at physics steps, and afterFrame
 * lets the frame go and counts it as played. They share current_, which is empty outside a frame
 * and once the recording is over.
 */
#include "app/replay/player.h"

#include <algorithm>

#include "app/replay/scene_place.h"
#include "engine/components/button.h"
#include "engine/components/slider.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "packages/vehicle/controls.h"

namespace replay {

// size_ is made from recording_ because the parameter has been moved from by then. This relies on
// recording_ being declared before size_ in the class.
Player::Player(engine::Runtime& rt, Recording recording, bool quitAtEnd)
    : rt_(rt),
      recording_(std::move(recording)),
      quitAtEnd_(quitAtEnd),
      size_{float(recording_.header.width), float(recording_.header.height)} {
  rt_.setFrameTap(this);
  rt_.setScreenSize(size_);
  vehicle::Controls::driverTap = [this](float& throttle, float& brake, float& steer) {
    drive(throttle, brake, steer);
  };
}

Player::~Player() {
  rt_.setFrameTap(nullptr);
  vehicle::Controls::driverTap = nullptr;
}

// Steps count from 0 in each frame, and recorded axes stay in force until another action replaces
// them, across frames too. With one Drive at step 2, steps 0 and 1 keep the earlier axes and step
// 2 takes the new ones.
void Player::drive(float& throttle, float& brake, float& steer) {
  int step = steps_++;
  if (current_)
    for (const Action& a : current_->actions)
      if (a.kind == Action::Kind::Drive && a.step == step) {
        driving_ = a.held;
        driven_ = true;
      }
  if (!driven_) return;
  // The comparison is exact, and only the first difference is logged. Frames are numbered from 1
  // here, which leaves 0 to mean no difference.
  if (!otherwiseFrom_ &&
      (throttle != driving_.throttle || brake != driving_.brake || steer != driving_.steer)) {
    otherwiseFrom_ = next_ + 1;
    engine::Log::get().warning("replay: frame " + std::to_string(otherwiseFrom_) +
                               ": the bus is driven otherwise than recorded; the recording's "
                               "driving goes on");
  }
  throttle = driving_.throttle;
  brake = driving_.brake;
  steer = driving_.steer;
}

std::int64_t Player::beforeFrame(engine::Runtime& rt, std::int64_t realTicks) {
  if (done()) return realTicks;
  current_ = recording_.frames[next_];
  steps_ = 0;
  const std::string where = "replay: frame " + std::to_string(next_ + 1) + ": ";
  for (const Action& a : current_->actions) {
    using K = Action::Kind;
    switch (a.kind) {
      case K::Event:
      case K::Size:
        break;  // at the poll, where the devices' input goes
      case K::Drive:
        break;  // at each physics step
      case K::Hold:
        rt.input().held = a.held;
        break;
      case K::Back:
        rt.input().backDown = true;
        break;
      case K::Autopilot:
        vehicle::Controls::autopilot = a.value != 0;
        break;
      case K::Load:
        if (!rt.scenes().load(int(a.value))) {
          engine::Log::get().warning(where + "no scene " + std::to_string(int(a.value)));
          ++missed_;
        }
        break;
      case K::Press:
      case K::Slide: {
        engine::GameObject* o = objectAt(rt.world(), a.path);
        bool made = false;
        if (a.kind == K::Press) {
          engine::Button* b = o ? o->getComponent<engine::Button>().tryGet() : nullptr;
          made = b && b->press();
        } else {
          engine::Slider* s = o ? o->getComponent<engine::Slider>().tryGet() : nullptr;
          made = s && s->slide(a.value);
        }
        // A missing object, a missing component and a refused press or slide all count as one
        // miss, and the replay goes on.
        if (!made) {
          engine::Log::get().warning(where + "nothing to " +
                                     (a.kind == K::Press ? "press" : "slide") +
                                     " where the recording had it");
          ++missed_;
        }
        break;
      }
    }
  }
  return current_->ticks;
}

bool Player::heldWithin(const engine::InputEvent& e) {
  using T = engine::InputEvent::Type;
  // A release passes even when nothing was held, and a repeated press passes without a second
  // entry. Only a new press at the cap is refused and counted as missed.
  auto within = [this](auto& down, const auto& what, bool goesDown, std::size_t cap) {
    auto at = std::find(down.begin(), down.end(), what);
    if (!goesDown) {
      if (at != down.end()) down.erase(at);
      return true;
    }
    if (at != down.end()) return true;
    if (down.size() >= cap) {
      ++missed_;
      return false;
    }
    down.push_back(what);
    return true;
  };
  switch (e.type) {
    case T::KeyDown:
    case T::KeyUp:
      return within(keysDown_, e.key, e.type == T::KeyDown, kMaxKeysDown);
    case T::PointerDown:
    case T::PointerUp:
      return within(pointersDown_, e.pointer, e.type == T::PointerDown, kMaxPointersDown);
    default:
      return true;
  }
}

void Player::poll(engine::Input& input) {
  if (current_) {
    for (const Action& a : current_->actions) {
      if (a.kind == Action::Kind::Size) size_ = {float(a.width), float(a.height)};
      if (a.kind != Action::Kind::Event || !heldWithin(a.event)) continue;
      input.apply(a.event);
    }
  }
  // The recorded screen, whatever the window: the layout decides what a
  // pointer lands on.
  rt_.setScreenSize(size_);
}

void Player::afterFrame(engine::Runtime& rt) {
  if (!current_) return;
  current_.reset();
  ++next_;
  // done() looks at next_, so it must be asked after the increment for the quit to follow the last
  // frame.
  if (done() && quitAtEnd_) rt.app().quit();
}

void PlaybackInput::poll(engine::Input& input) {
  // The device's events go to a state nobody reads; only its window events
  // (closing, resizing) act, in the device itself.
  engine::Input ignored;
  device_->poll(ignored);
  player_.poll(input);
}

}  // namespace replay
