// What building a whole level's world costs once its file is read: about
// 1.6 km x 1.6 km of land at 5 m cells, some 3.5 km of road with a bridge,
// a traffic lane and the route along it, and a few hundred props.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/game_classes.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene/scene_file.h"
#include "engine/store/memory_store.h"
#include "engine/world.h"

namespace {

// A winding road of `count` points from (x, z) heading north, 100 m apart.
std::string roadPoints(float x, float z, int count, float phase) {
  std::string out = "[";
  for (int i = 0; i < count; ++i) {
    // The x offset swings up to 90 either side and the height stays between 1 and 7. With phase 0
    // the first point lies on x itself; with phase 1 the east road starts at 350 + 90 * sin(1),
    // about 425.7.
    float px = x + 90 * std::sin(float(i) * 0.7f + phase), pz = z + float(i) * 100;
    float py = 4 + 3 * std::sin(float(i) * 0.4f);
    // The first point alone goes without a leading comma, which keeps the text a valid list of
    // lists.
    out += (i ? ", [" : "[") + std::to_string(px) + ", " + std::to_string(py) + ", " +
           std::to_string(pz) + "]";
  }
  return out + "]";
}

// Raw string pieces with two generated point lists spliced in, so the indentation inside them is
// YAML structure and must be kept. Names tie the objects together: both scatters use Props/Pine,
// and Avenue, Lane and BusRoute refer to MainRoad, so a rename has to reach those lines too.
std::string levelScene() {
  return R"(scene: BigIsland
materials:
  - {name: Road}
  - {name: Verge}
objects:
  - name: Props
    active: false
    children:
      - name: Pine
        components: {Renderer: {mesh: cone}}
        children: [{name: Crown, position: [0, 4, 0], components: {Renderer: {mesh: cone}}}]
  - name: MainRoad
    components:
      Road: {points: )" +
         roadPoints(-300, -700, 15, 0) +
         R"(, material: Road, vergeMaterial: Verge, bridges: [[820, 900]]}
  - name: EastRoad
    components:
      Road: {points: )" +
         roadPoints(350, -650, 13, 1) + R"(, material: Road, vergeMaterial: Verge}
  - name: SideRoad
    components:
      Road: {points: [[-300, 4, 0], [0, 5, 50], [350, 4, 0]], material: Road, vergeMaterial: Verge}
  - name: Island
    components:
      Terrain:
        size: [1600, 1600]
        cell: 5
        height: 2
        hills: 18
        scale: 260
        seed: 7
        coast: 150
        shapes: [[-400, 300, 120, 40], [500, 500, 90, -5]]
        river: [[-800, 200], [-200, 260], [300, 180], [800, 240]]
        roadBlend: 18
  - name: Forest
    components:
      Scatter: {prototype: Props/Pine, count: 300, area: [-600, -600, 600, 600], seed: 3,
                scale: [0.8, 1.3], clearance: 6, above: 0.5, spacing: 4}
  - name: Avenue
    components:
      Scatter: {prototype: Props/Pine, road: MainRoad, from: 0, to: 800, every: 20, offset: [8, 9]}
  - name: Lane
    components:
      TrafficLane: {}
      RoadLane: {road: MainRoad, side: -1}
  - name: BusRoute
    components:
      Route: {}
      RoadRoute: {road: MainRoad}
)";
}

void BM_BuildLevelWorld(benchmark::State& state) {
  // Silenced first, so that log output does not add to the measured time.
  engine::Log::get().toNowhere();
  app::registerAllClasses();
  engine::Runtime rt{std::make_unique<engine::MemoryStore>()};
  std::vector<engine::SceneError> errors;
  // Parsed once, ahead of the timed loop, so the cost of reading the YAML stays out of the
  // figures.
  auto file = engine::SceneFile::parse(levelScene(), "big_island.yaml", errors);
  if (!file) {
    state.SkipWithError(errors.empty() ? "scene refused" : errors.front().message.c_str());
    return;
  }
  for (auto _ : state) {
    file->instantiate(rt.world());
    benchmark::DoNotOptimize(rt.world().objectCount());
    // The world is emptied with the clock stopped: each pass has to start from an empty world, or
    // objects of earlier passes would pile up.
    state.PauseTiming();
    rt.world().clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildLevelWorld)->Unit(benchmark::kMillisecond);

}  // namespace

// Stays outside the namespace because it defines main.
BENCHMARK_MAIN();
