#pragma once

#include <cstdint>

namespace engine {

class Runtime;

// Watches or steers every frame from outside the game: a recording notes
// what each frame was given, a playback gives each frame what was noted.
class FrameTap {
 public:
  virtual ~FrameTap() = default;
  // Before anything of the frame runs; gives the real time the frame counts
  // (the time it was handed, or another).
  virtual std::int64_t beforeFrame(Runtime& rt, std::int64_t realTicks) = 0;
  // After the frame, its scene load included.
  virtual void afterFrame(Runtime& rt) = 0;
};

}  // namespace engine
