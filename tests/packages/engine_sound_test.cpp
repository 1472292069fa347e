/*
 * Checks that EngineSound plays its object's AudioSource at the idle pitch in a world without
 * physics, and that switching the vehicle's engine off and on stops and restarts it within one
 * frame each.
 */
#include <gtest/gtest.h>

#include "../engine/test_engine.h"
#include "engine/components/audio_source.h"
#include "packages/vehicle/engine_sound.h"
#include "packages/vehicle/vehicle.h"

namespace enginetest {
namespace {

TEST(EngineSound, IdlesWithNoPhysicsAndFallsSilentWithTheEngineOff) {
  TestEngine e;
  engine::GameObject& bus = e.spawn("Bus");
  auto& v = bus.addComponent<vehicle::Vehicle>();
  auto& source = bus.addComponent<engine::AudioSource>();
  source.loop = true;
  auto& sound = bus.addComponent<vehicle::EngineSound>();
  e.frames(2);
  EXPECT_TRUE(source.playing());
  EXPECT_FLOAT_EQ(source.pitch, sound.idlePitch);
  v.engineRunning = false;
  e.frames(1);
  EXPECT_FALSE(source.playing());
  v.engineRunning = true;
  e.frames(1);
  EXPECT_TRUE(source.playing());
  // The restart is a second play; pausing without a new start would leave this at 1.
  EXPECT_EQ(source.plays(), 2);
}

}  // namespace
}  // namespace enginetest
