/*
 * Plays clips on small object trees inside a test engine and checks the pose, events and state
 * left after a stretch of simulated time. Gate builds the tree and registers its clip before
 * waking the root; the tests using it advance frames through TestEngine, then read the bar's angle
 * and the probe's record of Ping calls. The parameterised cases drive a controller instead, where
 * int and bool parameters or the end of a clip choose the next state. Angles taken mid-swing get a
 * tolerance of 2 degrees, because one frame turns the bar by 1.5; settled ones get 0.001.
 */
#include "engine/components/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/components/mesh_renderer.h"
#include "engine/input/input_event.h"
#include "engine/world.h"
#include "test_engine.h"

namespace enginetest {
namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::Clip;
using engine::ClipTrack;
using engine::GameObject;
using engine::TrackProperty;

constexpr double kFrame = 1.0 / 60;

// A gate whose Bar child swings to 90 degrees over 1 s and calls Ping at its
// end; a Light child that goes out halfway.
struct Gate {
  explicit Gate(TestEngine& e, bool loop = false) : engine(e) {
    auto clip = std::make_shared<Clip>();
    clip->name = "Raise";
    clip->length = 1;
    clip->loop = loop;
    ClipTrack bar;
    bar.path = "Bar";
    bar.property = TrackProperty::Rotation;
    // Rotation keys hold degrees in x, y, z; only z moves here, and angle() reads that component
    // back.
    bar.keys = {{0, {0, 0, 0, 0}}, {1, {0, 0, 90, 0}}};
    ClipTrack light;
    light.path = "Bar/Light";
    light.property = TrackProperty::Active;
    // A flag is read from the first component and does not blend: the light stays on up to 0.5 s
    // and is off from then.
    light.keys = {{0, {1, 0, 0, 0}}, {0.5f, {0, 0, 0, 0}}};
    ClipTrack colour;
    colour.path = "Bar";
    colour.property = TrackProperty::Color;
    colour.keys = {{0, {1, 1, 1, 1}}, {1, {1, 0, 0, 1}}};
    clip->tracks = {bar, light, colour};
    // The event sits exactly at the clip's length, so the tests also cover an event on the closing
    // edge of a clip.
    clip->events = {{1, "Ping"}};
    e.rt.world().animations.clips["Raise"] = clip;
    root = &e.spawn("Gate", nullptr, false);
    barObject = &e.spawn("Bar", root, false);
    barObject->addComponent<engine::MeshRenderer>();
    lightObject = &e.spawn("Light", barObject, false);
    probe = &root->addComponent<Probe>();
    animator = &root->addComponent<Animator>();
    animator->clip = "Raise";
    animator->state = "Up";
    // Waking comes last, so the children named by the track paths and the animator's clip and
    // state are in place when its hooks run.
    e.rt.world().awaken(*root);
  }
  float angle() const { return barObject->localRotation().toEulerDegrees().z; }
  // Counts over the probe's whole life. Nothing here clears steps, so a second play adds to the
  // first one's count.
  int pings() const { return int(std::count(probe->steps.begin(), probe->steps.end(), "Ping")); }

  // The pointers below lead into this engine's world, so a Gate must be declared after its
  // TestEngine and not outlive it.
  TestEngine& engine;
  GameObject* root;
  GameObject* barObject;
  GameObject* lightObject;
  Probe* probe;
  Animator* animator;
};

TEST(Animator, PosesItsChildrenAlongTheClipAndHoldsTheEnd) {
  TestEngine e;
  Gate g(e);
  e.seconds(0.5);
  EXPECT_NEAR(g.angle(), 45, 2);
  EXPECT_FALSE(g.lightObject->activeSelf());
  const engine::Material* m = g.barObject->component<engine::MeshRenderer>().material.tryGet();
  ASSERT_TRUE(m);
  // Green falls from 1 to 0 over the second, so it is 0.5 halfway; one frame shifts it by about
  // 0.017, which the tolerance covers.
  EXPECT_NEAR(m->color.g, 0.5f, 0.03f);
  e.seconds(3);
  EXPECT_NEAR(g.angle(), 90, 1e-3);
  EXPECT_EQ(g.pings(), 1);
}

TEST(Animator, ADisabledOrHiddenAnimatorStandsStill) {
  TestEngine e;
  Gate g(e);
  g.animator->enabled = false;
  e.seconds(0.5);
  EXPECT_NEAR(g.angle(), 0, 1e-3);
  g.animator->enabled = true;
  e.seconds(0.5);
  EXPECT_NEAR(g.angle(), 45, 2);  // it starts when enabled, not when the scene did
  // The clip is at 0.5 s when the root is hidden. Two more seconds would carry it past the Ping at
  // 1 s, so a count of zero shows that its time stood still.
  g.root->setActive(false);
  e.seconds(2);
  EXPECT_EQ(g.pings(), 0);
}

TEST(Animator, SlowMotionSlowsItAndAHeldGameFreezesIt) {
  TestEngine e;
  Gate g(e);
  e.rt.clock().setTimeScale(0.25f);
  // Two seconds at a quarter speed move the clip by 0.5 s, half the swing.
  e.seconds(2);
  EXPECT_NEAR(g.angle(), 45, 2);
  engine::InputEvent lost;
  lost.type = engine::InputEvent::Type::FocusLost;
  e.rt.inputBackend().inject(lost);
  e.frames(600);  // ten seconds of a window in the background
  EXPECT_NEAR(g.angle(), 45, 2);
  EXPECT_EQ(g.pings(), 0);
  engine::InputEvent back;
  back.type = engine::InputEvent::Type::FocusGained;
  e.rt.inputBackend().inject(back);
  // Resuming adds 2.5 * 0.25 = 0.625 s to the 0.5 s already played, which passes the end at 1 s.
  // Had the background time counted, the Ping would have come earlier.
  e.seconds(2.5);
  EXPECT_NEAR(g.angle(), 90, 1e-3);
  EXPECT_EQ(g.pings(), 1);
  e.seconds(4);
  EXPECT_EQ(g.pings(), 1);
}

TEST(Animator, AFrameThatJumpsPastAnEventStillFiresItOnce) {
  TestEngine e;
  Gate g(e);
  e.frames(1);
  // A single frame is handed five seconds: it begins about 1/60 s into the clip and lands beyond
  // its end, so no frame falls on the event itself.
  e.rt.frame(engine::Clock::ticks(5));
  EXPECT_EQ(g.pings(), 1);
  EXPECT_NEAR(g.angle(), 90, 1e-3);
}

TEST(Animator, ALoopFiresItsEventEveryRound) {
  TestEngine e;
  Gate g(e, true);
  // The play passes the ends at 1, 2 and 3 s, giving three Pings, and stops 0.5 s into the fourth
  // round, where the bar is at 45 again.
  e.seconds(3.5);
  EXPECT_EQ(g.pings(), 3);
  EXPECT_NEAR(g.angle(), 45, 2);
}

TEST(Animator, PlayRestartsTheClipAndKeepsTheStateRecord) {
  TestEngine e;
  Gate g(e);
  e.seconds(2);
  // The first play has ended and pinged once. Replaying the current state makes it its own
  // lastState, and plays counts this call but not the start made on waking.
  g.animator->play("Up");
  EXPECT_EQ(g.animator->lastState, "Up");
  EXPECT_EQ(g.animator->plays, 1);
  // A quarter second is exactly fifteen frames; the extra half frame keeps the target off a frame
  // boundary.
  e.seconds(0.25 + kFrame / 2);
  EXPECT_NEAR(g.angle(), 22.5, 2);
  e.seconds(1);
  EXPECT_EQ(g.pings(), 2);
}

// A figure that walks when male is 1, sits when it is 2, waves while a bool
// holds, and stands once its wave has played through.
struct TransitionCase {
  const char* label;
  const char* start;
  int male;
  bool wave;
  double seconds;
  const char* expected;
};

// GoogleTest prints parameters through this operator, so a failing case shows its label.
std::ostream& operator<<(std::ostream& os, const TransitionCase& c) {
  return os << c.label;
}

class AnimatorTransitions : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(AnimatorTransitions, FollowTheParameters) {
  const TransitionCase& c = GetParam();
  TestEngine e;
  auto wave = std::make_shared<Clip>();
  wave->name = "WaveClip";
  wave->length = 1;
  auto ctl = std::make_shared<AnimatorController>();
  ctl->name = "Figure";
  ctl->states = {{"Idle", ""}, {"Walk", ""}, {"Sit", ""}, {"Wave", "WaveClip"}, {"Stand", ""}};
  auto when = [](const char* param, int v) {
    engine::TransitionCondition t;
    t.param = param;
    t.intValue = v;
    return t;
  };
  engine::TransitionCondition waving;
  waving.param = "wave";
  waving.isBool = true;
  waving.boolValue = true;
  // "*" matches any current state, which is how Walk can reach Sit. The last field makes a
  // transition wait for the clip's end: Wave to Stand has no conditions, yet at 0.5 s the figure
  // is still waving and only past 1 s does it stand.
  ctl->transitions = {{"Idle", "Walk", {when("male", 1)}, false},
                      {"*", "Sit", {when("male", 2)}, false},
                      {"Idle", "Wave", {waving}, false},
                      {"Wave", "Stand", {}, true}};
  e.rt.world().animations.clips["WaveClip"] = wave;
  e.rt.world().animations.controllers["Figure"] = ctl;
  GameObject& o = e.spawn("Figure", nullptr, false);
  Animator& a = o.addComponent<Animator>();
  a.controller = "Figure";
  a.state = c.start;
  e.rt.world().awaken(o);
  // Parameters are set after waking but before the first frame, so the first evaluation already
  // sees them.
  a.setInt("male", c.male);
  a.setBool("wave", c.wave);
  e.seconds(c.seconds);
  EXPECT_EQ(a.state, c.expected);
  // Moving by a transition is not counted as a play; play() is what raised this count in the
  // restart test.
  EXPECT_EQ(a.plays, 0);
}

// Each duration leaves room for the change it expects: 0.1 s is six frames for a parameter to act,
// while 0.5 and 1.5 s fall on either side of the end of the one-second wave.
const TransitionCase kTransitionCases[] = {
    {"no parameter set: stays", "Idle", 0, false, 0.1, "Idle"},
    {"male 1 walks", "Idle", 1, false, 0.1, "Walk"},
    {"male 2 sits from any state", "Walk", 2, false, 0.1, "Sit"},
    {"a transition from another state is not taken", "Walk", 1, true, 0.1, "Walk"},
    {"the bool starts the wave", "Idle", 0, true, 0.5, "Wave"},
    {"the wave ends standing once played through", "Idle", 0, true, 1.5, "Stand"},
};

INSTANTIATE_TEST_SUITE_P(Animator, AnimatorTransitions, ::testing::ValuesIn(kTransitionCases));

TEST(Animator, AClipThatEndsHandsOverInTheFrameItEnds) {
  TestEngine e;
  Gate g(e);
  auto hold = std::make_shared<Clip>();
  hold->name = "Hold";
  ClipTrack half;
  half.path = "Bar";
  half.property = TrackProperty::Rotation;
  // A lone key gives the same value at every moment, so the bar is at 45 as soon as this clip
  // poses it.
  half.keys = {{0, {0, 0, 45, 0}}};
  hold->tracks = {half};
  auto ctl = std::make_shared<AnimatorController>();
  ctl->name = "Gate";
  ctl->states = {{"Up", "Raise"}, {"Half", "Hold"}};
  ctl->transitions = {{"Up", "Half", {}, true}};
  e.rt.world().animations.clips["Hold"] = hold;
  e.rt.world().animations.controllers["Gate"] = ctl;
  // Gate's constructor named a clip directly; clearing it leaves the controller's state to supply
  // the clip.
  g.animator->clip.clear();
  g.animator->controller = "Gate";
  e.seconds(1);  // sixty frames: the raise's last one
  EXPECT_EQ(g.animator->state, "Half");
  EXPECT_EQ(g.animator->lastState, "Up");
  // The raise alone would leave the bar at 90. Reading 45 shows that the new state posed it within
  // the same frame.
  EXPECT_NEAR(g.angle(), 45, 1e-3);
  EXPECT_EQ(g.pings(), 1);  // the raise's end event came first
}

}  // namespace
}  // namespace enginetest
