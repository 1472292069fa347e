#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game.h"
#include "engine/backends/physics_backend.h"
#include "engine/log.h"
#include "engine/object.h"
#include "frontend/bus_model.h"
#include "packages/vehicle/drivetrain.h"

// The garage's three buses as the game ships them (content/scenes/parts/buses.yaml).
namespace {

using game::BusModel;

std::vector<BusModel> shippedFleet() {
  engine::Log::get().toNowhere();
  app::GameOptions options;
  options.memoryStore = true;
  options.openLinks = false;
  std::string error;
  auto game = app::Game::create(options, error);
  EXPECT_TRUE(game) << error;
  std::vector<BusModel> fleet;
  if (game && game->runtime().scenes().load(1)) {
    game->runtime().frame();
    engine::GameObject* f = game->runtime().world().find("Fleet").tryGet();
    for (int i = 0; f && i < f->childCount(); ++i)
      if (const BusModel* m = f->child(i).getComponent<BusModel>().tryGet()) fleet.push_back(*m);
  }
  engine::Log::get().toStderr();
  return fleet;
}

float peakTorque(const vehicle::DrivetrainTuning& d) {
  float peak = 0;
  for (const auto& p : d.torqueCurve) peak = std::max(peak, p.torque);
  return peak;
}

// The free bus is the driving package's own bus, figure for figure: the
// levels' times (and the stars they give) were driven with it.
TEST(Fleet, TheFirstBusIsThePackagesOwnBus) {
  std::vector<BusModel> fleet = shippedFleet();
  ASSERT_EQ(fleet.size(), 3u);
  const vehicle::DrivetrainTuning own, first = fleet[0].drivetrain();
  ASSERT_EQ(first.torqueCurve.size(), own.torqueCurve.size());
  for (std::size_t i = 0; i < own.torqueCurve.size(); ++i) {
    EXPECT_EQ(first.torqueCurve[i].rpm, own.torqueCurve[i].rpm);
    EXPECT_EQ(first.torqueCurve[i].torque, own.torqueCurve[i].torque);
  }
  EXPECT_EQ(first.topSpeedKmh, own.topSpeedKmh);
  EXPECT_EQ(first.brakeForce, own.brakeForce);
  EXPECT_EQ(first.coastForce, own.coastForce);
  EXPECT_EQ(first.handbrakeForce, own.handbrakeForce);
  EXPECT_EQ(first.maxSteerDegrees, own.maxSteerDegrees);
  EXPECT_EQ(first.minSteerDegrees, own.minSteerDegrees);
  EXPECT_EQ(first.steerDegreesPerSecond, own.steerDegreesPerSecond);
  EXPECT_EQ(fleet[0].mass, 12000) << "the level's bus body";
  EXPECT_EQ(fleet[0].grip, engine::VehicleSetup{}.friction);
}

// Each dearer bus is better where the garage's bars look (speed, pull for
// its weight, grip, steering), and each is driven with its own figures.
TEST(Fleet, EachDearerBusIsBetterAndDrivesWithItsOwnFigures) {
  std::vector<BusModel> fleet = shippedFleet();
  ASSERT_EQ(fleet.size(), 3u);
  for (std::size_t i = 0; i < fleet.size(); ++i) {
    const BusModel& m = fleet[i];
    const vehicle::DrivetrainTuning d = m.drivetrain();
    SCOPED_TRACE(m.title);
    EXPECT_FLOAT_EQ(peakTorque(d), m.power);
    EXPECT_EQ(d.topSpeedKmh, m.topSpeed);
    EXPECT_FLOAT_EQ(d.brakeForce, m.brakes * m.mass);
    EXPECT_EQ(d.maxSteerDegrees, m.steer);
    EXPECT_EQ(d.minSteerDegrees, m.steerAtSpeed);
    EXPECT_EQ(d.steerDegreesPerSecond, m.steerRate);
    // Held at a standstill as firmly as the city bus, for its weight.
    EXPECT_FLOAT_EQ(d.handbrakeForce / m.mass, vehicle::DrivetrainTuning{}.handbrakeForce / 12000);
    if (i == 0) continue;
    const BusModel& before = fleet[i - 1];
    EXPECT_GT(m.topSpeed, before.topSpeed);
    EXPECT_GT(m.power / m.mass, before.power / before.mass);
    EXPECT_GT(m.grip, before.grip);
    EXPECT_GT(m.steerRate, before.steerRate);
  }
  EXPECT_GT(fleet[2].mass, fleet[0].mass) << "the coach is the heavy one";
}

}  // namespace
