#pragma once

#include <array>

#include "platform/gl/gl_api.h"

namespace platform {

// Keeps at most one finished frame queued behind the one being built. A
// software GL whose swaps do not wait would otherwise let a fast loop queue
// dozens of frames, each holding its own copy of the scene's data.
class FramePacer {
 public:
  FramePacer() = default;
  ~FramePacer();
  FramePacer(const FramePacer&) = delete;
  FramePacer& operator=(const FramePacer&) = delete;
  // Before drawing: waits until the frame before last is done.
  void beforeFrame();
  // After the swap: marks where this frame's work ends.
  void afterFrame();

 private:
  std::array<GLsync, 2> fences_{};
  int next_ = 0;
};

}  // namespace platform
