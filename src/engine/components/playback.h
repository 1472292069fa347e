#pragma once

#include <cstdint>

namespace engine {

// When a sound or an effect was last started, whether it was stopped since, and
// how often it was started: what "playing" is worked out from.
struct Playback {
  bool on = false;
  std::int64_t startedAt = 0;
  int starts = 0;

  void start(std::int64_t now) {
    on = true;
    startedAt = now;
    ++starts;
  }
  void stop() { on = false; }
  // Playing at `now` for a run of `length` ticks (0: until stopped).
  bool playingAt(std::int64_t now, std::int64_t length, bool loop) const {
    return on && (loop || length <= 0 || now - startedAt < length);
  }
};

}  // namespace engine
