#include <gtest/gtest.h>

#include "test_engine.h"

namespace enginetest {
namespace {

using engine::Routine;
using engine::wait;

// Notes the game time at which each step ran.
Routine timedSteps(Probe& p, double first, double second) {
  p.note("begin@" + std::to_string(engine::gameClock().gameTicks()));
  co_await wait(first);
  p.note("after first@" + std::to_string(engine::gameClock().gameTicks()));
  co_await wait(second);
  p.note("end");
}

// Reads the number after '@' in a note, in ticks of a millionth of a second. It throws when the
// step was not reached. A note without '@' throws as well: npos + 1 wraps to 0, and the whole text
// is then no number.
double gameSecondsOfStep(const Probe& p, std::size_t i) {
  const std::string& s = p.steps.at(i);
  return std::stod(s.substr(s.find('@') + 1)) / 1e6;
}

// The real time to wait is the game time divided by the scale: 0.4 s at scale 0.2 take 2 s.
struct ScaleCase {
  float scale;
  double wait;
  double realSecondsUntilDone;  // < 0: never within the test's 5 s
};

class RoutineUnderScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(RoutineUnderScale, WaitsCountScaledGameTime) {
  const ScaleCase c = GetParam();
  TestEngine e;
  e.rt.clock().setTimeScale(c.scale);
  auto& probe = e.spawn("P").addComponent<Probe>();
  probe.startRoutine("steps", timedSteps(probe, c.wait, 0));
  // Step through real time in frames; find when the first wait ended.
  double realDone = -1;
  // Goes on for the full 5 s even after the wait has ended, so a stopped clock gets the same time
  // to go wrong as the others. Only the first frame with two notes is recorded.
  while (e.rt.clock().unscaledTime() < 5.0) {
    e.frames(1);
    if (probe.steps.size() >= 2 && realDone < 0) realDone = e.rt.clock().unscaledTime();
  }
  if (c.realSecondsUntilDone < 0) {
    EXPECT_EQ(probe.steps.size(), 1u) << "a wait must hold while time is stopped";
  } else {
    // Done on the first frame at or after the due time: within one frame of it.
    EXPECT_GE(realDone, c.realSecondsUntilDone - 1e-6);
    EXPECT_LT(realDone, c.realSecondsUntilDone + 1.0 / 60 + 1e-6);
    EXPECT_GE(gameSecondsOfStep(probe, 1), c.wait);
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineUnderScale,
                         ::testing::Values(ScaleCase{1.0f, 1.5, 1.5}, ScaleCase{0.2f, 0.4, 2.0},
                                           ScaleCase{0.0f, 0.1, -1}));

TEST(Routine, FirstStepsRunAtOnceBeforeAnyFrame) {
  TestEngine e;
  auto& probe = e.spawn("P").addComponent<Probe>();
  probe.startRoutine("steps", timedSteps(probe, 0, 0));
  ASSERT_EQ(probe.steps.size(), 1u);
  // Game time 0 in the note shows that the step ran inside startRoutine, before the clock moved.
  EXPECT_EQ(probe.steps[0], "begin@0");
  // A zero wait still gives the frame back: the next step comes next frame.
  e.frames(1);
  EXPECT_EQ(probe.steps.size(), 2u);
}

TEST(Routine, ScaleChangeWhileWaitingStretchesTheRest) {
  TestEngine e(50);  // 20 ms frames
  auto& probe = e.spawn("P").addComponent<Probe>();
  probe.startRoutine("steps", timedSteps(probe, 1.0, 0));
  e.seconds(0.5);  // half the wait at scale 1
  e.rt.clock().setTimeScale(0.25f);
  // 1.96 s at scale 0.25 add 0.49 s of game time to the 0.5 s already waited, which makes 0.99 of
  // 1. The next 0.04 s bring the missing 0.01.
  e.seconds(1.96);
  EXPECT_EQ(probe.steps.size(), 1u) << "0.01 s of game time is still to go";
  e.seconds(0.04);
  EXPECT_EQ(probe.steps.size(), 2u);
  e.rt.clock().setTimeScale(0);
  e.seconds(10);
  EXPECT_EQ(probe.steps.size(), 3u);  // a zero wait needs only a frame, even with time stopped
}

Routine child(Probe& p) {
  p.note("child start");
  co_await wait(0.5);
  p.note("child end");
}

Routine parent(Probe& p) {
  co_await child(p);
  p.note("parent after child");
  co_await engine::nextFrame();
  p.note("parent end");
}

TEST(Routine, AwaitedRoutineRunsInPlace) {
  TestEngine e(50);
  auto& probe = e.spawn("P").addComponent<Probe>();
  probe.startRoutine("parent", parent(probe));
  // Awaiting the child starts it at once, so its first note is there before any frame.
  EXPECT_EQ(probe.steps, (std::vector<std::string>{"child start"}));
  e.seconds(0.5);
  // The child's end and the parent's next line come in the same frame; being awaited costs no
  // extra one.
  EXPECT_EQ(probe.steps.back(), "parent after child");
  e.frames(1);
  EXPECT_EQ(probe.steps.back(), "parent end");
  EXPECT_EQ(e.rt.scheduler().runCount(), 0u);
}

// The name is taken by value, so the coroutine keeps its own copy. A reference to the caller's
// temporary would dangle after the first wait.
Routine reachTarget(Probe& p, std::string name) {
  p.note(name + " 1");
  co_await wait(0.1);
  p.note(name + " 2");
  p.target->setActive(false);  // throws when target is not set
  p.note(name + " 3");
}

TEST(Routine, MissingReferenceEndsOnlyThatRun) {
  TestEngine e;
  auto& broken = e.spawn("Broken").addComponent<Probe>();
  auto& fine = e.spawn("Fine").addComponent<Probe>();
  fine.target = e.spawn("Target").self();
  broken.startRoutine("Reach", reachTarget(broken, "broken"));
  fine.startRoutine("Reach", reachTarget(fine, "fine"));
  e.seconds(0.5);
  // The exception leaves the coroutine at the third step, so "broken 3" is never noted, while the
  // scheduler goes on with the other run.
  EXPECT_EQ(broken.steps, (std::vector<std::string>{"broken 1", "broken 2"}));
  EXPECT_EQ(fine.steps, (std::vector<std::string>{"fine 1", "fine 2", "fine 3"}));
  EXPECT_FALSE(fine.target->activeSelf());
  ASSERT_EQ(e.warnings().size(), 1u);
  // The warning joins the component's class, the name passed to startRoutine and the name of the
  // empty reference.
  EXPECT_EQ(e.warnings()[0], "warning: Probe.Reach: missing reference: target is not set");
  EXPECT_EQ(e.rt.scheduler().runCount(), 0u);
}

// Has no end of its own, so only the scheduler can end it. The wait in each pass is what hands
// control back; without it startRoutine would not return.
Routine forever(Probe& p) {
  for (;;) {
    co_await wait(0.05);
    p.note("tick");
  }
}

TEST(Routine, DeactivatingTheObjectOrItsParentEndsItsRuns) {
  TestEngine e;
  auto& parentObj = e.spawn("Parent");
  auto& probe = e.spawn("Child", &parentObj).addComponent<Probe>();
  probe.startRoutine("forever", forever(probe));
  // Starting under a name already in use adds a second, independent run.
  probe.startRoutine("forever", forever(probe));
  e.seconds(0.2);
  EXPECT_EQ(e.rt.scheduler().runCount(), 2u);
  parentObj.setActive(false);
  // Runs on a child end with the parent's deactivation, at once and without a frame.
  EXPECT_EQ(e.rt.scheduler().runCount(), 0u);
  std::size_t before = probe.steps.size();
  parentObj.setActive(true);  // runs do not come back with the object
  e.seconds(0.5);
  EXPECT_EQ(probe.steps.size(), before);
}

Routine deactivateSelf(Probe& p) {
  p.note("before");
  // The coroutine is in the middle of a step here, so it is not torn down on the spot. It ends
  // when it next gives up control, at wait(0).
  p.object().setActive(false);
  p.note("rest of the step still runs");
  co_await wait(0);
  p.note("never");
}

TEST(Routine, RunThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
  TestEngine e;
  auto& probe = e.spawn("P").addComponent<Probe>();
  probe.startRoutine("self", deactivateSelf(probe));
  e.frames(3);
  EXPECT_EQ(probe.steps, (std::vector<std::string>{"before", "rest of the step still runs"}));
  EXPECT_EQ(e.rt.scheduler().runCount(), 0u);
}

TEST(Routine, CannotStartOnAnInactiveObject) {
  TestEngine e;
  auto& obj = e.spawn("P");
  auto& probe = obj.addComponent<Probe>();
  obj.setActive(false);
  probe.startRoutine("forever", forever(probe));
  EXPECT_EQ(e.rt.scheduler().runCount(), 0u);
  EXPECT_EQ(e.warnings().size(), 1u);
}

TEST(Routine, DestroyingTheObjectEndsItsRunsAtTheEndOfTheFrame) {
  TestEngine e;
  auto& obj = e.spawn("P");
  auto& probe = obj.addComponent<Probe>();
  probe.startRoutine("forever", forever(probe));
  obj.destroy();
  // Unlike setActive(false), destroy() takes effect at the end of the frame, so the run is still
  // there.
  EXPECT_EQ(e.rt.scheduler().runCount(), 1u);
  e.frames(1);
  EXPECT_EQ(e.rt.scheduler().runCount(), 0u);
}

TEST(DelayedCall, CallsTheOperationByNameAfterGameTime) {
  TestEngine e(50);
  auto& probe = e.spawn("P").addComponent<Probe>();
  probe.invoke("Ping", 0.1);
  // Four frames of 20 ms are not enough for 0.1 s; the fifth is.
  e.seconds(0.08);
  EXPECT_TRUE(probe.steps.empty());
  e.seconds(0.02);
  EXPECT_EQ(probe.steps, (std::vector<std::string>{"Ping"}));
  probe.invoke("NoSuchOperation", 0);
  // The unknown name is reported by invoke() itself, as no frame has run since.
  EXPECT_EQ(e.warnings().size(), 1u);
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

// Awaits a chain of `depth` routines, each awaiting the next; the last waits
// one frame when asked to, the rest finish as soon as the one they await does.
Routine nested(int depth, bool waitAtBottom, int& finished) {
  if (depth > 0)
    co_await nested(depth - 1, waitAtBottom, finished);
  else if (waitAtBottom)
    co_await engine::nextFrame();
  ++finished;
}

// Routines hand control to each other through a trampoline rather than by
// resuming one another: a deep chain that finishes at once, or after a wait
// at its bottom, does not grow the stack with its depth.
TEST(Routine, DeepChainsOfAwaitedRoutinesKeepTheStackFlat) {
  for (bool waitAtBottom : {false, true}) {
    TestEngine e;
    auto& probe = e.spawn("P").addComponent<Probe>();
    int finished = 0;
    constexpr int kDepth = 200'000;
    probe.startRoutine("deep", nested(kDepth, waitAtBottom, finished));
    EXPECT_EQ(finished, waitAtBottom ? 0 : kDepth + 1);
    e.frames(2);
    EXPECT_EQ(finished, kDepth + 1) << (waitAtBottom ? "after a wait" : "at once");
  }
}

}  // namespace
}  // namespace enginetest
