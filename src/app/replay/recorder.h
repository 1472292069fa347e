#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/replay/replay_file.h"
#include "engine/frame_tap.h"
#include "engine/math.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace replay {

// Records a run as it is played: what the game started from, then for every
// frame its real time and everything given to it from outside the game (the
// devices' and a script's input events, a script's held inputs, direct
// presses and slides, the autopilot, scene loads, the screen's size).
class Recorder : public engine::FrameTap {
 public:
  Recorder(engine::Runtime& rt, std::unique_ptr<Writer> writer, std::string gameVersion);
  ~Recorder() override;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  std::int64_t beforeFrame(engine::Runtime& rt, std::int64_t realTicks) override;
  void afterFrame(engine::Runtime& rt) override;

  // A button pressed or a slider moved directly rather than through the
  // screen: noted for the next frame, then made; gives what act gave.
  bool direct(const engine::GameObject& object, std::optional<float> slide,
              const std::function<bool()>& act);
  // Writes the end of the recording with its summary line and puts it in
  // place; false when the disk did not take it (error() says why).
  bool finish(const std::string& summary);
  const std::string& error() const { return error_; }

 private:
  void start();
  // Notes what changed from outside the game since it last looked.
  void noteOutside();
  // Takes the present state as seen, without noting it (a press's own doing).
  void absorb();
  void add(Action a);
  // A physics step's inputs to the player's vehicle: noted when they change.
  void drive(float throttle, float brake, float steer);

  engine::Runtime& rt_;
  std::unique_ptr<Writer> writer_;
  std::string gameVersion_;
  bool started_ = false;
  bool finished_ = false;
  std::string error_;
  bool trimmed_ = false;
  long frames_ = 0;
  Frame frame_;
  std::vector<engine::InputEvent> journal_;
  // What was last seen.
  std::optional<int> pending_;
  engine::DriveAxes held_;
  bool back_ = false;
  bool autopilot_ = false;
  engine::Vec2 size_;
  int steps_ = 0;  // the player vehicle's physics steps this frame
  bool driven_ = false;
  engine::DriveAxes driving_;
};

}  // namespace replay
