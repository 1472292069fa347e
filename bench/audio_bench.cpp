// What the sound costs: one sound-card buffer mixed with many voices playing
// (and what it allocates: it must be nothing), and rendering every clip of
// the game from its recipe, as start-up does.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "allocation_counter.h"
#include "engine/audio/clip_bank.h"
#include "engine/audio/mixer.h"
#include "engine/audio/recipe_reader.h"

namespace {

constexpr int kRate = 48000;
constexpr int kFrames = 1024;  // the buffer the desktop asks the card for

std::vector<engine::SoundRecipe> gameRecipes() {
  std::vector<engine::SceneError> errors;
  return engine::readRecipeFolder(std::filesystem::path(SWITCHBACK_CONTENT_DIR) / "sounds", errors);
}

void MixOneBuffer(benchmark::State& state) {
  engine::ClipBank bank(kRate);
  for (const auto& r : gameRecipes()) bank.add(r);
  engine::Mixer mixer(bank);
  const int voices = int(state.range(0));
  for (int v = 0; v < voices; ++v)
    mixer.play(std::uint32_t(v + 1), v % bank.size(), 0.5f, 0.8f + 0.05f * float(v % 8), true);
  std::vector<float> out(kFrames * 2);
  mixer.render(out.data(), kFrames, 2);
  long before = allocationCount();
  for (auto _ : state) {
    mixer.render(out.data(), kFrames, 2);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["allocations"] =
      benchmark::Counter(double(allocationCount() - before), benchmark::Counter::kAvgIterations);
  // Real time one buffer lasts, for comparison: 1024 frames at 48 kHz.
  state.counters["buffer_ms"] = 1000.0 * kFrames / kRate;
}
BENCHMARK(MixOneBuffer)
    ->Arg(4)
    ->Arg(16)
    ->Arg(engine::Mixer::kVoices)
    ->Unit(benchmark::kMicrosecond);

void RenderEveryClip(benchmark::State& state) {
  auto recipes = gameRecipes();
  for (auto _ : state) {
    engine::ClipBank bank(kRate);
    for (const auto& r : recipes) bank.add(r);
    benchmark::DoNotOptimize(bank.size());
  }
}
BENCHMARK(RenderEveryClip)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
