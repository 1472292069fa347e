#include "app/native_loop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/session.h"
#include "engine/runtime.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

void realTime(Session& session) {
  engine::Runtime& rt = session.runtime();
  auto last = Clock::now();
  for (;;) {
    auto now = Clock::now();
    // A long stall (a dragged window, a debugger) counts as a short frame, so
    // the game never jumps ahead by seconds at once.
    auto elapsed = std::min<Clock::duration>(now - last, std::chrono::milliseconds(100));
    last = now;
    if (!session.frame(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()))
      return;
    // The game's own frame rate, held to the player's cap, paces the loop
    // where vsync does not (or runs faster).
    const int fps = rt.clock().pacedFrameRate();
    auto due = now + std::chrono::microseconds(1'000'000 / fps);
    if (rt.held()) due = now + std::chrono::milliseconds(50);  // held: wake only to redraw the note
    std::this_thread::sleep_until(due);
  }
}

// Headless play keeps to real time: each frame counts 1/fps s on the game's
// clock, and the loop sleeps so that it also takes that long on the wall.
void fixed(Session& session) {
  const auto frameTime = std::chrono::nanoseconds(1'000'000'000LL / session.fps());
  auto due = Clock::now();
  while (session.frame()) {
    due += frameTime;
    if (Clock::now() > due + 10 * frameTime) due = Clock::now();  // fell behind: do not rush
    std::this_thread::sleep_until(due);
  }
}

}  // namespace

int runNativeLoop(Session& session) {
  switch (session.pacing()) {
    case Pacing::RealTime:
      realTime(session);
      break;
    case Pacing::Fixed:
      fixed(session);
      break;
    case Pacing::Unpaced:
      while (session.frame()) {
      }
      break;
  }
  return session.exitCode();
}

}  // namespace app
