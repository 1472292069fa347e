/*
 * Runs the particle component in a test engine and judges it by its list of live particles and its
 * playback state. Effects mostly come from a helper that turns the steady rate off and makes
 * lifetimes long; each test then sets what it needs and lets simulated time pass. Fields are often
 * set after the effect has been awakened, so the tests rely on the component reading them while it
 * runs. Emission happens in the frames, which is why a burst at moment 0 still comes when it is
 * added after the awakening.
 */
#include "engine/components/particle_system.h"

#include <gtest/gtest.h>

#include "engine/components/camera.h"
#include "engine/test_engine.h"

namespace enginetest {
namespace {

// An effect on its own object at the origin; particles live long unless a
// test says otherwise, so counts show what was emitted.
engine::ParticleSystem& effect(TestEngine& e, bool loop = true) {
  // Spawned without being awakened, so that the fields below are in place before awaken() starts
  // the effect.
  auto& o = e.spawn("Effect", nullptr, false);
  auto& ps = o.addComponent<engine::ParticleSystem>();
  ps.loop = loop;
  ps.rate = 0;
  ps.startLifetime = 100;
  ps.maxParticles = 1000;
  e.rt.world().awaken(o);
  return ps;
}

int count(const engine::ParticleSystem& ps) {
  return int(ps.particles().size());
}

TEST(ParticleSystem, ASteadyRateEmitsThatManyASecond) {
  TestEngine e;
  auto& ps = effect(e);
  ps.rate = 20;
  e.seconds(2);
  // 20 a second for 2 s make 40; the one to spare is for a particle due right at a frame's edge.
  EXPECT_NEAR(count(ps), 40, 1);
}

TEST(ParticleSystem, BurstsComeAtTheirMomentsInEveryCycle) {
  TestEngine e;
  auto& ps = effect(e);
  ps.duration = 1;
  ps.bursts = {{0, 5}, {0.5f, 7}};
  // The cycle is 1 s. At 0.25 s only the first burst has come (5), at 0.75 s both (12), and at
  // 1.25 s the first one of the second cycle too (17).
  e.seconds(0.25);
  EXPECT_EQ(count(ps), 5);
  e.seconds(0.5);
  EXPECT_EQ(count(ps), 12);
  e.seconds(0.5);
  EXPECT_EQ(count(ps), 17);
}

TEST(ParticleSystem, AnEffectThatDoesNotLoopEmitsForItsDurationOnly) {
  TestEngine e;
  auto& ps = effect(e, false);
  ps.duration = 1;
  ps.rate = 30;
  ps.bursts = {{0.2f, 4}};
  e.seconds(3);
  // 30 from the rate during the single second of emission and 4 from the burst; the two seconds
  // after it add none.
  EXPECT_NEAR(count(ps), 34, 1);
  EXPECT_FALSE(ps.emitting());
}

TEST(ParticleSystem, ParticlesDieAtTheEndOfTheirLifetime) {
  TestEngine e;
  auto& ps = effect(e, false);
  ps.duration = 0.1f;
  ps.startLifetime = 1;
  ps.bursts = {{0, 10}};
  e.seconds(0.9);
  EXPECT_EQ(count(ps), 10);
  // Emission ended at 0.1 s, yet an effect that does not loop counts as playing while particles of
  // it are alive.
  EXPECT_TRUE(ps.playing());
  e.seconds(0.25);
  EXPECT_EQ(count(ps), 0);
  EXPECT_FALSE(ps.playing());
}

TEST(ParticleSystem, SpeedCarriesParticlesAlongTheirDirectionAndGravityPullsThemDown) {
  TestEngine e;
  auto& up = effect(e, false);
  up.spread = 0;
  up.startSpeed = 3;
  up.bursts = {{0, 1}};
  auto& o = e.spawn("Dropped", nullptr, false);
  auto& down = o.addComponent<engine::ParticleSystem>();
  down.rate = 0;
  down.startSpeed = 0;
  down.gravity = 1;
  down.startLifetime = 100;
  down.bursts = {{0, 1}};
  e.rt.world().awaken(o);
  e.seconds(1);
  ASSERT_EQ(count(up), 1);
  ASSERT_EQ(count(down), 1);
  const engine::Particle &a = up.particles()[0], &b = down.particles()[0];
  // The formulas below use the particle's own age, as it is born in a frame and not at exactly 0.
  // This check makes sure that it has lived nearly the whole second.
  ASSERT_GT(a.age, 0.95f);
  EXPECT_NEAR(a.position.y, 3 * a.age, 1e-3);
  EXPECT_NEAR(a.position.x, 0, 1e-4);
  EXPECT_NEAR(b.velocity.y, -9.81 * b.age, 0.01);
  // Moving in steps of a frame strays from the exact parabola. At 60 frames a second and an age of
  // 1 s that is about 9.81 / 2 / 60 = 0.08, within the 0.15 allowed.
  EXPECT_NEAR(b.position.y, -0.5 * 9.81 * b.age * b.age, 0.15);
}

TEST(ParticleSystem, ATimeScaleOfZeroFreezesTheEffect) {
  TestEngine e;
  auto& ps = effect(e);
  ps.rate = 20;
  ps.startSpeed = 4;
  e.seconds(0.5);
  int n = count(ps);
  // A copy, since the particle list goes on changing with the frames.
  engine::Vec3 p = ps.particles()[0].position;
  e.rt.clock().setTimeScale(0);
  e.seconds(1);
  EXPECT_EQ(count(ps), n);
  EXPECT_EQ(ps.particles()[0].position, p);
  e.rt.clock().setTimeScale(1);
  e.seconds(0.5);
  EXPECT_GT(count(ps), n);
}

TEST(ParticleSystem, AStoppedLoopingEffectSpawnsNoMoreButItsParticlesLiveOut) {
  TestEngine e;
  auto& ps = effect(e);
  ps.rate = 20;
  ps.startLifetime = 1;
  e.seconds(1.5);
  int n = count(ps);
  ASSERT_GT(n, 15);
  ps.stop();
  // A stopped effect is no longer playing at once, even though its particles are still alive. The
  // last of them die within their lifetime of 1 s; the final count is taken 1.05 s after the stop.
  EXPECT_FALSE(ps.playing());
  EXPECT_FALSE(ps.emitting());
  e.seconds(0.5);
  EXPECT_GT(count(ps), 0);
  EXPECT_LT(count(ps), n);
  e.seconds(0.55);
  EXPECT_EQ(count(ps), 0);
  // Counts the starts: one from the awakening, and stop() does not change it.
  EXPECT_EQ(ps.plays(), 1);
}

TEST(ParticleSystem, NoEffectHoldsMoreThanItsMaximum) {
  TestEngine e;
  auto& ps = effect(e);
  ps.maxParticles = 8;
  ps.play();
  ps.bursts = {{0, 50}};
  e.seconds(0.1);
  // Of the 50 particles in the burst only as many as the cap allows come to life.
  EXPECT_EQ(count(ps), 8);
}

TEST(ParticleSystem, AnEffectPlaysOutTheSameTwice) {
  auto run = [] {
    TestEngine e;
    auto& ps = effect(e);
    ps.rate = 30;
    ps.spread = 60;
    ps.startSpeed = 5;
    ps.speedVariation = 0.5f;
    ps.sizeVariation = 0.5f;
    ps.gravity = 0.3f;
    ps.shapeSize = {1, 1, 1};
    ps.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    e.seconds(1.5);
    // Returned by value, because the engine that owns the effect is gone when the lambda ends.
    return ps.particles();
  };
  std::vector<engine::Particle> a = run(), b = run();
  ASSERT_EQ(a.size(), b.size());
  ASSERT_GT(a.size(), 20u);
  bool differ = false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Exact equality: a fresh engine has to draw the same random values in the same order.
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].color, b[i].color);
    differ = differ || !(a[i].position == a[0].position);
  }
  EXPECT_TRUE(differ);  // and they are not all one particle
}

TEST(ParticleSystem, AViewFollowingEffectSpawnsAroundTheViewAndKeepsUpWithIt) {
  TestEngine e;
  auto& cam = e.spawn("Camera");
  cam.setPosition({200, 10, -50});
  cam.addComponent<engine::Camera>();
  auto& ps = effect(e);
  ps.followView = true;
  ps.rate = 200;
  ps.shapeSize = {20, 10, 20};
  ps.direction = {0, -1, 0};
  ps.spread = 0;
  ps.startSpeed = 5;
  e.seconds(0.5);
  // A jump of 30 units halfway. Particles spawned around x = 200 must be found around 230
  // afterwards, within half the box of 20.
  cam.setPosition({230, 10, -50});
  e.seconds(0.5);
  ASSERT_GT(count(ps), 100);
  for (const engine::Particle& p : ps.particles()) {
    EXPECT_NEAR(p.position.x, 230, 10.01);
    EXPECT_NEAR(p.position.z, -50 + 6, 10.01);
  }
}

TEST(ParticleSystem, SizeAndColourFollowTheirCurvesOverLife) {
  TestEngine e;
  auto& ps = effect(e, false);
  ps.duration = 0.1f;
  ps.startLifetime = 2;
  ps.startSize = 2;
  ps.sizeOverLife = {{0, 0.5f}, {1, 1.5f}};
  ps.colorOverLife = {{1, 1, 1, 1}, {1, 1, 1, 0}};
  ps.bursts = {{0, 1}};
  e.seconds(1);
  ASSERT_EQ(count(ps), 1);
  // Halfway through a life of 2 s the size factor is midway between 0.5 and 1.5, so 2 * 1 = 2, and
  // alpha is midway between 1 and 0.
  EXPECT_NEAR(ps.particles()[0].size, 2.0f, 0.05f);
  EXPECT_NEAR(ps.particles()[0].color.a, 0.5f, 0.02f);
}

TEST(ParticleSystem, HidingAnEffectStopsItAndShowingItAgainPlaysItAfresh) {
  TestEngine e;
  auto& ps = effect(e);
  ps.rate = 20;
  e.seconds(0.5);
  ps.object().setActive(false);
  // The particles go at the moment of hiding, with no frame in between.
  EXPECT_EQ(count(ps), 0);
  EXPECT_FALSE(ps.playing());
  ps.object().setActive(true);
  EXPECT_TRUE(ps.playing());
  EXPECT_EQ(ps.plays(), 2);
}

}  // namespace
}  // namespace enginetest
