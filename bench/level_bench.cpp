// What a frame of the real level scene costs, with the whole game behind it.
#include <benchmark/benchmark.h>

#include "app/game.h"
#include "engine/log.h"
#include "frontend/main_menu.h"

namespace {

void BM_LevelFrame(benchmark::State& state) {
  engine::Log::get().toNowhere();
  app::GameOptions options;
  options.memoryStore = true;
  options.openLinks = false;
  std::string error;
  auto game = app::Game::create(options, error);
  if (!game) {
    state.SkipWithError(error.c_str());
    return;
  }
  game::MainMenu::levelNo = static_cast<int>(state.range(0));
  game->runtime().scenes().load(2);
  for (int i = 0; i < 120; ++i) game->runtime().frame();  // past start-up and the first waits
  for (auto _ : state) game->runtime().frame();
  state.counters["objects"] = double(game->runtime().world().objectCount());
  engine::Log::get().toStderr();
}
BENCHMARK(BM_LevelFrame)->Arg(3)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
