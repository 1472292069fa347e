#pragma once

#include <memory>
#include <string>

#include "app/replay/replay_file.h"

namespace engine {
class Runtime;
}

namespace replay {

class Player;

// Plays a recording to its end, from a fresh start made of the file's values:
// headless as fast as it goes, or in the window at its own pace, a frame each
// time the host asks. `file` names it in what it prints at the end.
class Playback {
 public:
  Playback(std::string file, Recording recording, engine::Runtime& rt, bool windowed);
  ~Playback();
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  // False once there is nothing left to play (the game also quits at the
  // end in a window, as closing it does).
  bool more() const;
  // Prints how it ended: 0 when as the recording did, 1 when otherwise or
  // cut off before its end.
  int finish();

 private:
  std::string file_;
  engine::Runtime& rt_;
  bool windowed_;
  std::unique_ptr<Player> player_;
};

}  // namespace replay
