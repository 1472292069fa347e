// For the performance page: frames of the running game as fast as they go,
// each finished on the GPU before the next, as the desktop's benchmark
// counts them, so that the two can be set side by side.
#include <emscripten.h>

#include <chrono>

#include "engine/components/button.h"
#include "engine/runtime.h"
#include "platform/gl/gl_api.h"
#include "platform/web/web_host.h"

// As the desktop's benchmark does before it counts: the level's first
// pop-up closed, and a second of driving view after it.
extern "C" EMSCRIPTEN_KEEPALIVE double switchback_bench_frames(int frames) {
  engine::Runtime* rt = platform::web::runningGame();
  if (!rt || frames <= 0) return 0;
  for (engine::Component* c : rt->world().componentsOf(engine::Button::staticClass()))
    if (auto& b = static_cast<engine::Button&>(*c);
        b.pressable() && b.gameObject()->name() == "GotItButton")
      b.press();
  for (int i = 0; i < 30; ++i) rt->frame(1'000'000 / 60);
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  for (int i = 0; i < frames; ++i) {
    rt->frame(1'000'000 / 60);
    glFinish();
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return frames / seconds;
}
