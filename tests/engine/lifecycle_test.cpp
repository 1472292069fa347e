/*
 * Records the hooks that the engine calls on probes and compares them with the order expected
 * through activation, enabling, destruction and scene loads; the closing tests cover lookups and
 * world poses. HookTrace listens through a probe's onHook, and take() empties it, so each
 * comparison covers just the calls since the previous one. An object from createObject waits for
 * awaken, which lets a test attach its trace in time to see awake, whereas a probe added to a
 * spawned object has already awoken by then.
 */
#include <gtest/gtest.h>

#include "engine/scene_manager.h"
#include "test_engine.h"

namespace enginetest {
namespace {

using engine::GameObject;

// Every hook of every probe, in the order the engine called them.
struct HookTrace {
  std::vector<std::string> calls;
  bool withPhysics = false;  // physics steps depend on frame length; most tests skip them
  void attach(Probe& p, std::string who) {
    // The hook keeps a pointer to this trace, so the trace must outlive every probe it is attached
    // to; the name is copied into the hook.
    p.onHook = [this, who](Probe&, const char* hook) {
      if (withPhysics || std::string_view(hook) != "fixedUpdate") calls.push_back(who + "." + hook);
    };
  }
  // Hands over the calls and leaves an empty list behind.
  std::vector<std::string> take() { return std::exchange(calls, {}); }
};

// Waits before its first entry, so starting it records nothing. It never returns by itself and
// holds the trace by reference, so the trace must live as long as the run.
engine::Routine everyFrame(HookTrace& trace) {
  for (;;) {
    co_await engine::nextFrame();
    trace.calls.push_back("routine");
  }
}

TEST(FrameOrder, StartFixedUpdateRoutinesLateUpdate) {
  HookTrace trace;
  trace.withPhysics = true;
  TestEngine e(50);  // one 0.02 s physics step per frame
  auto& obj = e.rt.world().createObject("A");
  auto& probe = obj.addComponent<Probe>();
  trace.attach(probe, "A");
  e.rt.world().awaken(obj);
  // Waking calls both hooks at once, before any frame; start waits for the first frame, where it
  // comes ahead of the physics step.
  EXPECT_EQ(trace.take(), (std::vector<std::string>{"A.awake", "A.onEnable"}));
  probe.startRoutine("everyFrame", everyFrame(trace));
  e.frames(1);
  EXPECT_EQ(trace.take(), (std::vector<std::string>{"A.start", "A.fixedUpdate", "A.update",
                                                    "routine", "A.lateUpdate"}));
  e.frames(1);
  EXPECT_EQ(trace.take(),
            (std::vector<std::string>{"A.fixedUpdate", "A.update", "routine", "A.lateUpdate"}));
}

TEST(Lifecycle, ActivationDrivesEnableDisableAndStartOnce) {
  HookTrace trace;  // outlives the engine, whose teardown still calls hooks
  TestEngine e;
  auto& obj = e.rt.world().createObject("A");
  obj.setActive(false);
  auto& probe = obj.addComponent<Probe>();
  trace.attach(probe, "A");
  e.rt.world().awaken(obj);
  e.frames(1);
  EXPECT_TRUE(trace.take().empty()) << "an inactive object is not awoken";
  obj.setActive(true);
  e.frames(1);
  // Off and on again between two frames still calls onDisable and onEnable straight away, but
  // start does not come a second time.
  obj.setActive(false);
  obj.setActive(true);
  e.frames(1);
  EXPECT_EQ(trace.take(), (std::vector<std::string>{"A.awake", "A.onEnable", "A.start", "A.update",
                                                    "A.lateUpdate", "A.onDisable", "A.onEnable",
                                                    "A.update", "A.lateUpdate"}));
}

TEST(Lifecycle, EnablingADisabledBehaviourRunsItsStartUp) {
  HookTrace trace;  // outlives the engine, whose teardown still calls hooks
  TestEngine e;
  auto& obj = e.rt.world().createObject("A");
  auto& probe = obj.addComponent<Probe>();
  probe.setEnabled(false);
  trace.attach(probe, "A");
  e.rt.world().awaken(obj);
  e.frames(2);
  // A disabled behaviour on an active object still gets awake; onEnable and start wait until it is
  // enabled.
  EXPECT_EQ(trace.take(), (std::vector<std::string>{"A.awake"}));
  probe.setEnabled(true);
  e.frames(1);
  EXPECT_EQ(trace.take(),
            (std::vector<std::string>{"A.onEnable", "A.start", "A.update", "A.lateUpdate"}));
}

TEST(Lifecycle, BehaviourEnabledDuringUpdateStartsBeforeItsFirstUpdate) {
  HookTrace trace;  // outlives the engine, whose teardown still calls hooks
  TestEngine e;
  auto& a = e.spawn("A").addComponent<Probe>();
  auto& bObj = e.rt.world().createObject("B");
  bObj.setActive(false);
  auto& b = bObj.addComponent<Probe>();
  e.rt.world().awaken(bObj);
  // The trace can be attached after awaken here because B is inactive and has had no hooks yet.
  trace.attach(b, "B");
  a.onHook = [&](Probe&, const char* hook) {
    // Runs again in frame 2, when B is already active; the expected list has a single onEnable, so
    // the repeat has no effect.
    if (std::string(hook) == "update") bObj.setActive(true);
  };
  e.frames(2);
  EXPECT_EQ(trace.take(), (std::vector<std::string>{"B.awake", "B.onEnable", "B.start", "B.update",
                                                    "B.lateUpdate"}))
      << "B was enabled after its turn in frame 1, so it starts and updates in frame 2";
}

TEST(Lifecycle, MissingReferenceInAHookEndsOnlyThatCall) {
  TestEngine e;
  auto& a = e.spawn("A").addComponent<Probe>();
  auto& b = e.spawn("B").addComponent<Probe>();
  a.onHook = [](Probe& p, const char* hook) {
    if (std::string(hook) != "update") return;
    p.note("before");
    // The target was never set, so this access throws and "after" is never noted. The engine turns
    // the exception into a warning and calls the hook again next frame, hence two of each over two
    // frames.
    p.target->setActive(false);
    p.note("after");
  };
  b.onHook = [](Probe& p, const char* hook) {
    if (std::string(hook) == "update") p.note("update");
  };
  e.frames(2);
  EXPECT_EQ(a.steps, (std::vector<std::string>{"before", "before"}));
  EXPECT_EQ(b.steps, (std::vector<std::string>{"update", "update"}));
  ASSERT_EQ(e.warnings().size(), 2u);
  EXPECT_EQ(e.warnings()[0], "warning: Probe.update: missing reference: target is not set");
}

TEST(Lifecycle, DestroyHappensAtTheEndOfTheFrameWithChildren) {
  HookTrace trace;  // outlives the engine, whose teardown still calls hooks
  TestEngine e;
  auto& parent = e.spawn("Parent");
  auto& child = e.spawn("Child", &parent);
  auto& probe = child.addComponent<Probe>();
  e.frames(1);
  // Attached after the first frame, so the start-up hooks are not in the list.
  trace.attach(probe, "Child");
  auto parentRef = parent.self();
  auto probeRef = engine::refTo(probe);
  // Only marks the tree for removal: the child still gets its update and lateUpdate in the coming
  // frame, then onDisable and onDestroy.
  parent.destroy();
  EXPECT_TRUE(parentRef.valid()) << "still there until the frame ends";
  e.frames(1);
  EXPECT_FALSE(parentRef.valid());
  EXPECT_FALSE(probeRef.valid());
  // A stale reference throws when used instead of reaching freed memory.
  EXPECT_THROW(probeRef->note("x"), engine::MissingReference);
  EXPECT_EQ(trace.take(), (std::vector<std::string>{"Child.update", "Child.lateUpdate",
                                                    "Child.onDisable", "Child.onDestroy"}));
  EXPECT_EQ(e.rt.world().objectCount(), 0u);
}

TEST(Lifecycle, StaleReferenceToAReusedSlotStaysStale) {
  TestEngine e;
  auto& first = e.spawn("First");
  auto stale = first.self();
  first.destroy();
  e.frames(1);
  auto& second = e.spawn("Second");
  // The same index alone does not make two references equal: the old one must stay invalid
  // although its slot holds a live object again.
  EXPECT_EQ(second.self().index(), stale.index()) << "the slot is reused";
  EXPECT_FALSE(stale.valid());
  EXPECT_FALSE(stale == second.self());
}

// Holds the probe by reference, so the run has to end along with its behaviour.
engine::Routine forever(Probe& p) {
  for (;;) {
    co_await engine::wait(0.1);
    p.note("tick");
  }
}

TEST(SceneLoad, EndsEveryBehaviourAndRunButKeepsClassWideFields) {
  HookTrace trace;
  TestEngine e;
  e.rt.scenes().setBuildOrder({{"Empty", nullptr}, {"AlsoEmpty", nullptr}});
  auto& probe = e.spawn("P").addComponent<Probe>();
  trace.attach(probe, "P");
  Probe::classWide = 7;
  Probe::Instance = engine::refTo(probe);
  probe.startRoutine("forever", forever(probe));
  // Due in 0.5 s, but the scene is replaced after two frames, so the call is still pending when
  // its probe goes.
  probe.invoke("Ping", 0.5);
  e.frames(1);
  ASSERT_TRUE(e.rt.scenes().load("AlsoEmpty"));
  e.frames(1);
  EXPECT_EQ(e.rt.scenes().activeIndex(), 1);
  EXPECT_EQ(e.rt.scenes().activeName(), "AlsoEmpty");
  EXPECT_EQ(e.rt.world().objectCount(), 0u);
  EXPECT_EQ(e.rt.world().behaviourCount(), 0u);
  EXPECT_EQ(e.rt.scheduler().runCount(), 0u);
  // Static fields belong to the class, not to a scene, so the load leaves the number alone. The
  // static reference survives too, but what it pointed to is gone.
  EXPECT_EQ(Probe::classWide, 7);
  EXPECT_FALSE(Probe::Instance.valid()) << "the registry slot is stale, not dangling";
  // Caught by hand because the text matters: a destroyed target is reported differently from one
  // that was never set.
  try {
    Probe::Instance->Ping();
    ADD_FAILURE() << "reading a stale slot must throw";
  } catch (const engine::MissingReference& m) {
    EXPECT_STREQ(m.what(), "Probe.Instance was destroyed");
  }
  auto calls = trace.take();
  // Guards the indexing from the end below. Only the last two calls are compared, as the hooks of
  // the ordinary frames come before them.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2], "P.onDisable");
  EXPECT_EQ(calls.back(), "P.onDestroy");
  e.seconds(1);  // the delayed call of the old scene never comes
  EXPECT_TRUE(e.warnings().empty());
  // An index outside the build order and an unknown name are both refused with false.
  EXPECT_FALSE(e.rt.scenes().load(5));
  EXPECT_FALSE(e.rt.scenes().load("Nowhere"));
}

TEST(SceneLoad, LoadAskedDuringAFrameHappensAtItsEnd) {
  TestEngine e;
  e.rt.scenes().setBuildOrder({{"Empty", nullptr}});
  auto& probe = e.spawn("P").addComponent<Probe>();
  std::vector<std::string> seen;
  probe.onHook = [&](Probe&, const char* hook) {
    seen.push_back(hook);
    // The load is only noted here: lateUpdate still runs in this frame, and the teardown hooks
    // follow it.
    if (std::string(hook) == "update") engine::scenes().load(0);
  };
  e.frames(1);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"start", "update", "lateUpdate", "onDisable", "onDestroy"}));
}

TEST(World, FindsByNameTagAndTypeInSceneOrder) {
  TestEngine e;
  // The tree order is A, then the B under it, then the second B, so while both B objects are
  // active a search meets the child first.
  auto& a = e.spawn("A");
  auto& b = e.spawn("B", &a);
  auto& c = e.spawn("B");
  b.setTag("Player");
  c.setTag("Player");
  c.addComponent<Probe>();
  b.addComponent<Probe>();
  EXPECT_TRUE(e.rt.world().find("B") == b.self());
  EXPECT_TRUE(e.rt.world().findWithTag("Player") == b.self());
  b.setActive(false);
  EXPECT_TRUE(e.rt.world().findWithTag("Player") == c.self()) << "tags find active objects only";
  EXPECT_TRUE(e.rt.world().find("B") == b.self()) << "names find inactive ones too";
  EXPECT_TRUE(e.rt.world().findOfType<Probe>() == c.getComponent<Probe>());
  EXPECT_TRUE(e.rt.world().findWithTag("Nobody").empty());
  // A has one child, so index 1 is out of range and throws.
  EXPECT_THROW(a.child(1), engine::MissingReference);
  EXPECT_EQ(&a.child(0), &b);

  // Lookups by tag follow what changes after the first one: a new tag, a
  // move in the tree, an object made or destroyed.
  b.setActive(true);
  c.setParent(a.self());
  auto& d = e.spawn("D");
  d.setTag("Gate");
  EXPECT_TRUE(e.rt.world().findWithTag("Gate") == d.self());
  // Both B objects were tagged Player and active again; taking the tag from the first leaves the
  // one moved under A.
  b.setTag("Untagged");
  EXPECT_TRUE(e.rt.world().findWithTag("Player") == c.self());
  c.destroy();
  e.frames(1);
  EXPECT_TRUE(e.rt.world().findWithTag("Player").empty());
}

TEST(World, WorldPoseFollowsParents) {
  TestEngine e;
  auto& parent = e.spawn("Parent");
  auto& child = e.spawn("Child", &parent);
  parent.setPosition({10, 0, 0});
  parent.setRotation(engine::Quat::fromEulerDegrees({0, 90, 0}));
  child.setLocalPosition({0, 0, 1});
  engine::Vec3 p = child.position();
  // A quarter turn about y carries the child's local +z onto world +x, so it lies at 10 + 1 = 11.
  EXPECT_NEAR(p.x, 11, 1e-5);
  EXPECT_NEAR(p.z, 0, 1e-5);
  // setPosition takes world coordinates, so the local position must be worked out back through the
  // parent's turn and offset. The child's own rotation is unset, and the 90 degrees read below
  // come from the parent.
  child.setPosition({0, 5, 0});
  EXPECT_NEAR(child.position().y, 5, 1e-5);
  EXPECT_NEAR(child.eulerAngles().y, 90, 1e-3);
  // Angles must come back in the same form: 300 returns as 300, not as the equal turn of -60.
  for (engine::Vec3 angles : {engine::Vec3{10, 20, 30}, engine::Vec3{300, 45, 5}}) {
    engine::Vec3 back = engine::Quat::fromEulerDegrees(angles).toEulerDegrees();
    EXPECT_NEAR(back.x, angles.x, 1e-3);
    EXPECT_NEAR(back.y, angles.y, 1e-3);
    EXPECT_NEAR(back.z, angles.z, 1e-3);
  }
}

}  // namespace
}  // namespace enginetest
