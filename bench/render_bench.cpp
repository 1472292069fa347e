// What a drawn frame of the real level costs on this machine's GL, against a
// fixed reference workload; with the time to the first frame and peak memory.
//   render_bench [FRAMES] [LEVEL]; BENCH_GENERATED=1 adds large generated
// ground; BENCH_SHOT=FILE keeps a picture of the level; BENCH_STAGES=1 prints
// the time and the memory at each stage of the start; BENCH_SMAPS=FILE keeps
// the process's map of memory at its peak, to see which library holds what
#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/game.h"
#include "engine/components/button.h"
#include "engine/components/mesh_renderer.h"
#include "engine/log.h"
#include "frontend/main_menu.h"
#include "generated_ground.h"
#include "platform/desktop/window.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/gl_renderer.h"
#include "process_memory.h"
#include "reference_workload.h"
#include "state/graphics_settings.h"
#include "state/keys.h"

namespace {

using Clock = std::chrono::steady_clock;

// Resident memory now, and how much of it is pages of files (the program's
// and the driver's libraries) rather than memory of the process's own.
std::string resident() {
  const ProcessMemory m = processMemory();
  return std::to_string(m.resident) + " kB (" + std::to_string(m.files) + " kB of files)";
}

void copyFile(const char* from, const char* to) {
  FILE* in = std::fopen(from, "r");
  FILE* out = std::fopen(to, "w");
  char buffer[4096];
  for (size_t n; in && out && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
    std::fwrite(buffer, 1, n, out);
  if (in) std::fclose(in);
  if (out) std::fclose(out);
}

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// CPU time the process has used so far, over all its threads (the game's
// and the software GL's): a frame's share of it moves less than the frame
// rate with what else the machine runs.
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// Frames per second of fn, each frame finished on the GPU side before the
// next; with the CPU time a frame took in cpuPerFrame, if given.
template <class Fn>
double framesPerSecond(int frames, Fn&& fn, double* cpuPerFrame = nullptr) {
  auto t = Clock::now();
  double cpu = cpuMs();
  for (int i = 0; i < frames; ++i) {
    fn(i);
    glFinish();
  }
  if (cpuPerFrame) *cpuPerFrame = (cpuMs() - cpu) / frames;
  return frames / (msSince(t) / 1000.0);
}

}  // namespace

int main(int argc, char** argv) {
  auto start = Clock::now();
  int frames = argc > 1 ? std::atoi(argv[1]) : 300;
  int level = argc > 2 ? std::atoi(argv[2]) : 3;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::Log::get().toNowhere();

  std::string error;
  platform::Window::Options wo;
  wo.vsync = false;
  auto window = platform::Window::open(wo, error);
  if (std::getenv("BENCH_STAGES"))
    std::fprintf(stderr, "window %.1f ms %s\n", msSince(start), resident().c_str());
  if (!window) {
    std::fprintf(stderr, "render_bench: %s\n", error.c_str());
    return 1;
  }
  app::GameOptions options;
  options.memoryStore = true;
  options.openLinks = false;
  options.scenesLater = true;  // as a player's run starts: the splash first
  auto game = app::Game::create(options, error);
  if (!game) {
    std::fprintf(stderr, "render_bench: %s\n", error.c_str());
    return 1;
  }
  engine::Runtime& rt = game->runtime();
  if (std::getenv("BENCH_STAGES"))
    std::fprintf(stderr, "game %.1f ms %s\n", msSince(start), resident().c_str());
  rt.setScreenSize(window->pixelSize());
  auto renderer = std::make_unique<platform::GlRenderer>(*window, rt);
  platform::GlRenderer& gl = *renderer;
  if (std::getenv("BENCH_STAGES")) {
    glFinish();
    std::fprintf(stderr, "renderer %.1f ms %s\n", msSince(start), resident().c_str());
  }
  rt.setRenderer(std::move(renderer));
  game->boot();
  rt.frame();  // loads the loader scene at its end
  rt.frame();  // and draws it
  glFinish();
  double firstFrameMs = msSince(start);
  if (std::getenv("BENCH_STAGES")) std::fprintf(stderr, "splash %s\n", resident().c_str());
  if (!game->readScenes(error)) {
    std::fprintf(stderr, "render_bench: %s\n", error.c_str());
    return 1;
  }

  // The menu with its garage, as the player first meets it: on a first run
  // it times its first frames and chooses the picture's quality from them.
  rt.offerFrameTiming(true);
  rt.scenes().load(1);
  for (int i = 0; i < 120; ++i) rt.frame();
  double menuFps = framesPerSecond(frames, [&](int) { rt.frame(); });

  // A returning player: the first run's note on the keys is not in the way.
  rt.store().setInt(state::keys::controlsShown, 1);
  game::MainMenu::levelNo = level;
  auto loadStart = Clock::now();
  rt.scenes().load(2);
  rt.frame();  // the load happens at this frame's end
  rt.frame();  // and the level's first picture
  glFinish();
  double levelLoadMs = msSince(loadStart);
  for (int i = 0; i < 118; ++i) rt.frame();  // past the level's start-up
  // The player closes the level's first pop-up and drives: the picture most
  // of a level is seen in.
  for (engine::Component* c : rt.world().componentsOf(engine::Button::staticClass()))
    if (auto& b = static_cast<engine::Button&>(*c);
        b.pressable() && b.gameObject()->name() == "GotItButton")
      b.press();
  for (int i = 0; i < 30; ++i) rt.frame();
  // The level on generated ground of a large level's size, round the bus.
  GeneratedGround generated;
  if (std::getenv("BENCH_GENERATED")) {
    engine::Vec3 at;
    if (engine::GameObject* bus = rt.world().find("Bus").tryGet()) at = bus->position();
    generated = addGeneratedGround(rt.world(), {at.x, 0, at.z});
    // The land takes the place of the level's wide flat ground, as it will
    // in a level that has it: drawn both, one would hide the other.
    for (engine::Component* c : rt.world().componentsOf(engine::MeshRenderer::staticClass()))
      if (auto& r = static_cast<engine::MeshRenderer&>(*c);
          r.mesh == "plane" && r.size.x >= 100 && r.size.z >= 100)
        r.enabled = false;
    auto first = Clock::now();
    gl.render(rt.world(), {});  // uploads it all, and paints its textures
    glFinish();
    double uploadMs = msSince(first);
    first = Clock::now();
    gl.render(rt.world(), {});
    glFinish();
    double againMs = msSince(first);
    first = Clock::now();
    rt.frame();  // the physics makes its solids
    glFinish();
    double stepMs = msSince(first);
    for (int i = 0; i < 10; ++i) rt.frame();
    std::printf("generated ground  1 km x 1 km of land in 5 m cells, 3 km of road\n");
    std::printf("generated first   %.1f ms picture (%.1f ms the next), %.1f ms game frame\n",
                uploadMs, againMs, stepMs);
  }
  if (std::getenv("BENCH_STAGES")) std::fprintf(stderr, "level %s\n", resident().c_str());
  engine::FrameInfo info;
  double levelFps = framesPerSecond(frames, [&](int) { rt.frame(); });
  double drawFps = framesPerSecond(frames, [&](int) { gl.render(rt.world(), info); });
  int generatedParts = gl.drawnGeneratedParts();
  if (const char* shot = std::getenv("BENCH_SHOT")) {
    std::string why;
    if (!gl.screenshot(shot, why)) std::fprintf(stderr, "render_bench: %s\n", why.c_str());
  }
  // Each of the two alone, to see which one costs what.
  double landFps = 0, roadFps = 0;
  if (generated.land) {
    generated.road->setActive(false);
    landFps = framesPerSecond(frames, [&](int) { gl.render(rt.world(), info); });
    generated.road->setActive(true);
    generated.land->setActive(false);
    roadFps = framesPerSecond(frames, [&](int) { gl.render(rt.world(), info); });
    generated.land->setActive(true);
  }
  // The same with the bus's headlamps on, as after the level's first pop-up
  // (they only show, and cost, under a night sky).
  double lampsFps = 0;
  if (engine::GameObject* bus = rt.world().find("Bus").tryGet())
    for (int i = 0; i < bus->childCount(); ++i)
      if (bus->child(i).name() == "Lights") {
        bus->setActive(true);
        bus->child(i).setActive(true);
        lampsFps = framesPerSecond(frames, [&](int) { gl.render(rt.world(), info); });
      }

  // The game's own peak as a player meets it, at the one quality picked.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double pickedPeakMb = usage.ru_maxrss / 1024.0;

  // The same at each quality the player can choose, the picked one last
  // again so that what follows sees it.
  double qualityFps[3] = {}, qualityCpu[3] = {};
  const std::int32_t picked = state::graphicsQualityOf(rt.store());
  for (std::int32_t q : {state::kLowQuality, state::kMediumQuality, state::kHighQuality}) {
    rt.setRenderQuality(state::renderQualityOf(q));
    qualityFps[q] = framesPerSecond(
        frames, [&](int) { gl.render(rt.world(), info); }, &qualityCpu[q]);
  }
  rt.setRenderQuality(state::renderQualityOf(picked));

  // The game's own peak, before the yardstick's shaders add theirs.
  if (const char* smaps = std::getenv("BENCH_SMAPS")) copyFile("/proc/self/smaps", smaps);
  getrusage(RUSAGE_SELF, &usage);

  auto reference = ReferenceWorkload::create(window->gles(), int(window->pixelSize().x),
                                             int(window->pixelSize().y));
  double refFps = framesPerSecond(frames, [&](int i) {
    reference->draw(i / 60.0f);
    window->swap();
  });

  // What the window and the driver cost with nothing drawn at all.
  double bareFps = framesPerSecond(frames, [&](int) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window->swap();
  });

  engine::Vec2 size = window->pixelSize();
  std::printf("window            %dx%d %s, render scale %.2f\n", int(size.x), int(size.y),
              window->gles() ? "GLES 3" : "GL 3.3", gl.renderScale());
  std::printf("quality picked    %s (by the menu's first frames)\n", state::qualityName(picked));
  std::printf("first frame       %.1f ms from start\n", firstFrameMs);
  std::printf("level load        %.1f ms (to its first picture)\n", levelLoadMs);
  std::printf("menu frame        %.1f fps (game and picture)\n", menuFps);
  std::printf("level %d frame     %.1f fps (game and picture)\n", level, levelFps);
  std::printf("level %d picture   %.1f fps (drawing only)\n", level, drawFps);
  if (generated.land) {
    std::printf("generated parts   %d in view\n", generatedParts);
    std::printf("level %d land only %.1f fps (drawing only, road off)\n", level, landFps);
    std::printf("level %d road only %.1f fps (drawing only, land off)\n", level, roadFps);
  }
  if (lampsFps > 0) std::printf("level %d lamps on  %.1f fps (drawing only)\n", level, lampsFps);
  for (std::int32_t q : {state::kLowQuality, state::kMediumQuality, state::kHighQuality})
    std::printf(
        "level %d %-9s %.1f fps (drawing only, headlamps on where they show), %.1f ms of "
        "CPU a frame\n",
        level, state::qualityName(q), qualityFps[q], qualityCpu[q]);
  std::printf("reference         %.1f fps (2,000 lit boxes + 200 sprites)\n", refFps);
  std::printf("bare frame        %.1f fps (clear and swap only)\n", bareFps);
  std::printf("level / reference %.2f\n", levelFps / refFps);
  std::printf("peak RSS          %.1f MB (the game at the picked quality)\n", pickedPeakMb);
  std::printf("peak RSS, all    %.1f MB (after drawing each quality, before the reference)\n",
              usage.ru_maxrss / 1024.0);
  return 0;
}
