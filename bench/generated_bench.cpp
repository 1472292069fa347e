// What the physics pays at level load for generated ground of a large level:
// the land's grid, the road's tree of triangles, and the first step of a
// world holding both (every body made).
#include <benchmark/benchmark.h>

#include "engine/geometry/generated_mesh.h"
#include "engine/log.h"
#include "engine/world.h"
#include "generated_ground.h"
#include "platform/physics/bullet_physics.h"
#include "platform/physics/grid_shape.h"
#include "platform/physics/triangle_shape.h"

namespace {

struct Ground {
  engine::World world;
  GeneratedGround made = addGeneratedGround(world, {});
  const engine::GeneratedMesh& land() const {
    return made.land->component<engine::GeneratedMesh>();
  }
  const engine::GeneratedMesh& road() const {
    return made.road->component<engine::GeneratedMesh>();
  }
};

void BM_LandGrid(benchmark::State& state) {
  Ground g;
  for (auto _ : state) {
    platform::GridShape shape(g.land().heights);
    benchmark::DoNotOptimize(&shape);
  }
  state.counters["samples"] = double(g.land().heights->heights.size());
}
BENCHMARK(BM_LandGrid)->Unit(benchmark::kMillisecond);

void BM_RoadTriangles(benchmark::State& state) {
  Ground g;
  for (auto _ : state) {
    platform::TriangleShape shape(g.road().collider);
    benchmark::DoNotOptimize(&shape);
  }
  state.counters["triangles"] = double(g.road().collider->indices.size() / 3);
}
BENCHMARK(BM_RoadTriangles)->Unit(benchmark::kMillisecond);

void BM_FirstStepWithGeneratedGround(benchmark::State& state) {
  engine::Log::get().toNowhere();
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<Ground>();
    auto physics = std::make_unique<platform::BulletPhysics>(g->world);
    state.ResumeTiming();
    physics->step(g->world, 1.0 / 60);
    state.PauseTiming();
    physics.reset();
    g.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstStepWithGeneratedGround)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
