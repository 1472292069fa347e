/*
 * Plays barrier animations when cars arrive, removes cars that hit a barrier, and balances the two
 * wheels of an axle. The trigger and contact callbacks only start routines, which check the other
 * object's tag, wait and then act. Barriers are found by tag through the world, so both classes
 * move the same ones without holding references to them.
 */
#include "world/traffic_barrier.h"

#include "engine/components/animator.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace game {

namespace {
constexpr const char* kTrafficCar = "TrafficCar";

// The search result is used unchecked: an object with this tag, carrying an Animator, must be in
// the scene.
engine::Animator& barrier(const char* tag) {
  return engine::world().findWithTag(tag)->component<engine::Animator>();
}

void raiseBarrier(const char* tag) {
  engine::Animator& a = barrier(tag);
  // The animator is enabled before it is told to play, so a barrier may start out with its
  // animator off.
  a.enabled = true;
  a.play("Barrier UP");
}
}  // namespace

const engine::ClassInfo& TrafficBarrier::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<TrafficBarrier, engine::Behaviour>("TrafficBarrier").build();
  return info;
}

const engine::ClassInfo& KelAntiRollBar::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<KelAntiRollBar, engine::Behaviour>("KelAntiRollBar")
          .field("wheel1", &KelAntiRollBar::wheel1)
          .field("wheel2", &KelAntiRollBar::wheel2)
          .field("coefficient", &KelAntiRollBar::coefficient)
          .build();
  return info;
}

void TrafficBarrier::onTriggerEnter(const engine::Collision& other) {
  startRoutine("raise", raise(other));
}

void TrafficBarrier::onContactEnter(const engine::Collision& collision) {
  startRoutine("removal", removal(collision));
}

// The collision is taken by value because the routine outlives the callback that started it; a
// reference could dangle after the first wait. A traffic car passes both tests below, so it raises
// the two barriers in turn.
engine::Routine TrafficBarrier::raise(engine::Collision other) {
  if (other.other->tag() == kTrafficCar) {
    engine::Log::get().info("Waj gai c ar");
    co_await engine::wait(0);
    raiseBarrier("BarrierTraffic");
  }
  if (other.other->tag() == kTrafficCar) {
    engine::Log::get().info("Waj gai c ar");
    co_await engine::wait(0);
    raiseBarrier("6thPost");
  }
}

engine::Routine TrafficBarrier::removal(engine::Collision collision) {
  if (collision.other->tag() != kTrafficCar) co_return;
  engine::Log::get().info("DestroyObject");
  co_await engine::wait(0);
  collision.other->destroy();
}

void KelAntiRollBar::fixedUpdate() {
  traffic::TrafficWheel* a = wheel1.tryGet();
  traffic::TrafficWheel* b = wheel2.tryGet();
  // A car missing a wheel gets no anti-roll force, and the other wheel keeps its own.
  if (!a || !b) return;
  // The more compressed wheel gets the positive force and the other its exact opposite.
  // Compressions of 0.3 and 0.1 at 6000 give 1200 and -1200; equal ones give 0.
  float force = (a->compression - b->compression) * coefficient;
  a->antiRollForce = force;
  b->antiRollForce = -force;
}

void KelAntiRollBar::onTriggerEnter(const engine::Collision& other) {
  startRoutine("gate", gate(other));
}

engine::Routine KelAntiRollBar::gate(engine::Collision other) {
  if (other.other->tag() == "BusStop") {
    engine::Log::get().info("Waj gai c ar");
    co_await engine::wait(0);
    raiseBarrier("BarrierTraffic");
    co_await engine::wait(2);
    // raiseBarrier() has already enabled this animator, so closing needs no more than play. The
    // barrier is looked up anew instead of keeping a reference across the wait.
    barrier("BarrierTraffic").play("BarrierClose");
  }
  if (other.other->tag() == "BarrierChuk") {
    engine::Log::get().info("Waj gai gadi");
    co_await engine::wait(0);
    raiseBarrier("6thPost");
    co_await engine::wait(2);
    barrier("6thPost").play("BarrierClose");
  }
}

}  // namespace game
