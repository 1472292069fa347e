#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/replay/replay_file.h"
#include "engine/frame_tap.h"
#include "engine/input/input_backend.h"
#include "engine/math.h"

namespace engine {
class Runtime;
}

namespace replay {

// Plays a recording back: gives each frame the real time and the inputs it
// was given when it was recorded, and nothing else. It ends the game (as
// closing it does) after the last frame when asked to.
class Player : public engine::FrameTap {
 public:
  Player(engine::Runtime& rt, Recording recording, bool quitAtEnd);
  ~Player() override;
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  std::int64_t beforeFrame(engine::Runtime& rt, std::int64_t realTicks) override;
  void afterFrame(engine::Runtime& rt) override;

  // This frame's input events and screen size, where a device's would go.
  void poll(engine::Input& input);

  bool done() const { return next_ >= recording_.frames.size(); }
  std::size_t played() const { return next_; }
  std::size_t frames() const { return recording_.frames.size(); }
  const std::string& recordedSummary() const { return recording_.summary; }
  // Presses and slides that found no button or slider where the recording had one.
  int missed() const { return missed_; }
  // The frame from which the game's own driving inputs differed from the
  // recorded ones (0: never): where a replay went its own way.
  std::size_t drivenOtherwiseFrom() const { return otherwiseFrom_; }

 private:
  engine::Runtime& rt_;
  Recording recording_;
  bool quitAtEnd_;
  std::size_t next_ = 0;
  std::optional<Frame> current_;  // the frame being played, read from its line
  engine::Vec2 size_;
  int missed_ = 0;
  // False for a key or pointer going down beyond what hands can hold.
  bool heldWithin(const engine::InputEvent& e);
  // A physics step's inputs to the player's vehicle: the recorded ones.
  void drive(float& throttle, float& brake, float& steer);
  int steps_ = 0;
  bool driven_ = false;
  engine::DriveAxes driving_;
  std::size_t otherwiseFrom_ = 0;
  // What the recording holds down, so that a file cannot hold down more than hands can.
  std::vector<std::string> keysDown_;
  std::vector<int> pointersDown_;
};

// The input a replay runs on: the window's own events are read (closing it
// still works) but only the recording's reach the game.
class PlaybackInput : public engine::InputBackend {
 public:
  PlaybackInput(std::unique_ptr<engine::InputBackend> device, Player& player)
      : device_(std::move(device)), player_(player) {}
  void poll(engine::Input& input) override;
  void inject(const engine::InputEvent&) override {}

 private:
  std::unique_ptr<engine::InputBackend> device_;
  Player& player_;
};

}  // namespace replay
