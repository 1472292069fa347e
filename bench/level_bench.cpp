// What a frame of the real level scene costs, with the whole game behind it:
// the physics, the bus driving itself along the level's route, and ten
// traffic cars on the road.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/game.h"
#include "engine/log.h"
#include "frontend/main_menu.h"
#include "packages/vehicle/controls.h"
#include "platform/physics/bullet_physics.h"

namespace {

constexpr int kTrafficCars = 10;

int trafficCars(engine::World& world) {
  int cars = 0;
  world.forEachObject([&](engine::GameObject& o) { cars += o.tag() == "TrafficCar" ? 1 : 0; });
  return cars;
}

// The level started as a player starts it, its pop-up closed, with physics,
// the autopilot driving and the road's traffic made up to ten cars.
std::unique_ptr<app::Game> startLevel(int level, std::string& error) {
  engine::Log::get().toNowhere();
  app::GameOptions options;
  options.memoryStore = true;
  options.openLinks = false;
  auto game = app::Game::create(options, error);
  if (!game) return nullptr;
  engine::Runtime& rt = game->runtime();
  rt.setPhysics(std::make_unique<platform::BulletPhysics>(rt.world()));
  game::MainMenu::levelNo = level;
  rt.scenes().load(2);
  rt.frame();
  engine::World& world = rt.world();
  // The scene's cars, and copies of the first spread down its lane ahead of
  // them, so that all ten are on the road for the measured stretch.
  engine::GameObject* car = world.find("TrafficCar1").tryGet();
  engine::GameObject* traffic = world.find("Traffic").tryGet();
  float z = 200;
  for (int i = trafficCars(world); car && traffic && i < kTrafficCars; ++i, z -= 22) {
    // Not on top of a car already there.
    bool taken = false;
    world.forEachObject([&](engine::GameObject& o) {
      taken = taken || (o.tag() == "TrafficCar" && std::abs(o.position().z - z) < 12);
    });
    if (taken) {
      --i;
      continue;
    }
    engine::GameObject& copy = world.instantiate(*car, traffic);
    copy.setPosition({car->position().x, car->position().y, z});
  }
  vehicle::Controls::autopilot = true;
  return game;
}

// Loading a level from the menu as a player does, headless, with physics:
// the scene built, its land, roads and colliders made, every behaviour
// started. The first load in a process makes the island; the timed ones
// find it already made, as going back to the menu and into a level does.
void BM_LevelLoad(benchmark::State& state) {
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
  engine::Runtime& rt = game->runtime();
  rt.setPhysics(std::make_unique<platform::BulletPhysics>(rt.world()));
  game::MainMenu::levelNo = int(state.range(0));
  auto load = [&] {
    rt.scenes().load(2);
    rt.frame();  // the load happens at this frame's end
    rt.frame();  // and the level's behaviours start
  };
  static bool islandMade = false;
  auto first = std::chrono::steady_clock::now();
  load();
  if (!islandMade)
    state.counters["first_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - first).count();
  islandMade = true;
  for (auto _ : state) load();
  engine::Log::get().toStderr();
}
BENCHMARK(BM_LevelLoad)->Arg(3)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_LevelFrame(benchmark::State& state) {
  std::string error;
  auto game = startLevel(int(state.range(0)), error);
  if (!game) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::Runtime& rt = game->runtime();
  for (int i = 0; i < 60; ++i) rt.frame();  // past start-up, and moving
  state.counters["cars"] = trafficCars(rt.world());
  for (auto _ : state) rt.frame();
  state.counters["objects"] = double(rt.world().objectCount());
  vehicle::Controls::autopilot = false;
  engine::Log::get().toStderr();
}
// Fifteen seconds of driving from just after the start, frame by frame, with
// every car still on the road.
BENCHMARK(BM_LevelFrame)
    ->Arg(3)
    ->Arg(8)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(900)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A whole level's five minutes, frame after frame, headless: level 8 drives
// to its finish with nobody to answer a pop-up.
void BM_WholeLevel(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::string error;
    auto game = startLevel(8, error);
    if (!game) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.ResumeTiming();
    for (int i = 0; i < 300 * 60; ++i) game->runtime().frame();
    state.PauseTiming();
    game.reset();
    vehicle::Controls::autopilot = false;
    state.ResumeTiming();
  }
  engine::Log::get().toStderr();
}
BENCHMARK(BM_WholeLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
