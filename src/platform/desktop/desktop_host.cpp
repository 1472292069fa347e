#include "platform/desktop/desktop_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/content.h"
#include "engine/runtime.h"
#include "platform/desktop/desktop_input.h"
#include "platform/desktop/device_audio.h"
#include "platform/gl/gl_renderer.h"

namespace platform {

void DesktopHost::attach(engine::Runtime& rt) {
  rt.setScreenSize(window_->pixelSize());
  rt.setRenderer(std::make_unique<GlRenderer>(*window_, rt));
  rt.setInputBackend(std::make_unique<DesktopInput>(*window_, rt));
  // No sound card is no reason not to play: without one the game stays silent.
  rt.setAudio(DeviceAudio::open(DeviceAudio::gameRecipes(app::contentDir(nullptr))));
}

void DesktopHost::run(engine::Runtime& rt, const volatile std::sig_atomic_t& stop) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!rt.app().quitRequested() && !stop) {
    auto now = Clock::now();
    // A long stall (a dragged window, a debugger) counts as a short frame, so
    // the game never jumps ahead by seconds at once.
    auto elapsed = std::min<Clock::duration>(now - last, std::chrono::milliseconds(100));
    last = now;
    rt.frame(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
    // The game's own frame rate caps the loop where vsync does not (or runs faster).
    int fps = rt.clock().targetFrameRate();
    if (fps <= 0) fps = 60;
    auto due = now + std::chrono::microseconds(1'000'000 / fps);
    if (rt.held()) due = now + std::chrono::milliseconds(50);  // held: wake only to redraw the note
    std::this_thread::sleep_until(due);
  }
}

}  // namespace platform
