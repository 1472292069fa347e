/*
 * Checks the clip arithmetic alone, with no engine or objects: the value of a track at a moment,
 * the play time folded into a clip, and the events a step passes. A step takes in the events later
 * than its start and no later than its end, so consecutive steps neither miss nor repeat one;
 * fromStart also admits an event exactly at the start. Tables of labelled cases feed the sampling
 * and event tests, while the time test reuses one clip, first played once and then looped.
 */
#include "engine/animation/clip_sampler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Clip;
using engine::ClipTrack;
using engine::Ease;
using engine::TrackProperty;

// A bar that swings from 0 to 90 degrees between 1 s and 3 s.
ClipTrack swing(Ease ease, TrackProperty property = TrackProperty::Rotation) {
  ClipTrack t;
  t.property = property;
  t.ease = ease;
  // The first key is at 1 s rather than 0, which leaves room to test times before it. Only the
  // third component changes: at 1.5 s the play is a quarter of the way between the keys, so linear
  // easing gives 90 * 0.25 = 22.5.
  t.keys = {{1, {0, 0, 0, 0}}, {3, {0, 0, 90, 0}}};
  return t;
}

struct SampleCase {
  const char* label;
  Ease ease;
  TrackProperty property;
  float time;
  float expected;
};

std::ostream& operator<<(std::ostream& os, const SampleCase& c) {
  return os << c.label;
}

class ClipSampling : public ::testing::TestWithParam<SampleCase> {};

TEST_P(ClipSampling, GivesTheValueAtThatMoment) {
  const SampleCase& c = GetParam();
  // Index 2 is the component that swing() moves. The flag cases read it too, so they show the
  // stepping rule on the same numbers.
  EXPECT_NEAR(engine::sampleTrack(swing(c.ease, c.property), c.time)[2], c.expected, 1e-4);
}

// Smooth easing leaves and reaches each key at rest: a quarter of the way in
// time is 15.6% of the way in value (3u^2 - 2u^3), the middle is the middle.
const SampleCase kSampleCases[] = {
    {"before the first key holds it", Ease::Linear, TrackProperty::Rotation, 0, 0},
    {"at the first key", Ease::Linear, TrackProperty::Rotation, 1, 0},
    {"linear a quarter in", Ease::Linear, TrackProperty::Rotation, 1.5f, 22.5f},
    {"linear halfway", Ease::Linear, TrackProperty::Rotation, 2, 45},
    {"at the last key", Ease::Linear, TrackProperty::Rotation, 3, 90},
    {"after the last key holds it", Ease::Linear, TrackProperty::Rotation, 9, 90},
    {"smooth a quarter in", Ease::Smooth, TrackProperty::Rotation, 1.5f, 90 * 0.15625f},
    {"smooth halfway", Ease::Smooth, TrackProperty::Rotation, 2, 45},
    {"smooth three quarters in", Ease::Smooth, TrackProperty::Rotation, 2.5f, 90 * 0.84375f},
    {"a flag holds until its next key", Ease::Linear, TrackProperty::Active, 2.99f, 0},
    {"a flag changes at its key", Ease::Linear, TrackProperty::Active, 3, 90},
};

INSTANTIATE_TEST_SUITE_P(Clip, ClipSampling, ::testing::ValuesIn(kSampleCases));

TEST(ClipTime, OnceHoldsTheEndAndALoopComesRound) {
  Clip clip;
  clip.length = 2;
  EXPECT_FLOAT_EQ(engine::clipTime(clip, 0.5), 0.5f);
  // Play time may run past the length: 7 s is held at 2 here, while the looped clip below folds it
  // to 7 - 3 * 2 = 1.
  EXPECT_FLOAT_EQ(engine::clipTime(clip, 7), 2);
  EXPECT_FALSE(engine::clipDone(clip, 1.99));
  // The end is inclusive: a clip is done at exactly its length, not just after it.
  EXPECT_TRUE(engine::clipDone(clip, 2));
  clip.loop = true;
  EXPECT_FLOAT_EQ(engine::clipTime(clip, 2.5), 0.5f);
  EXPECT_FLOAT_EQ(engine::clipTime(clip, 7), 1);
}

// The events a play passes between two moments, by method name.
std::string passed(const Clip& clip, double from, double to, bool fromStart = false) {
  // Names are joined by single spaces in the order returned, so one string comparison checks both
  // content and order, and an empty string means no event was passed.
  std::string out;
  for (const engine::ClipEventKey* e : engine::eventsPassed(clip, from, to, fromStart))
    out += (out.empty() ? "" : " ") + e->method;
  return out;
}

struct EventCase {
  const char* label;
  bool loop;
  // Both are play times not yet folded into the clip, so a looping case may go well beyond the
  // length of 2.
  double from, to;
  bool fromStart;
  const char* expected;
};

std::ostream& operator<<(std::ostream& os, const EventCase& c) {
  return os << c.label;
}

class ClipEvents : public ::testing::TestWithParam<EventCase> {};

// A two-second clip that calls Start at 0, Mid at 1 and End at 2.
TEST_P(ClipEvents, FireOncePerPassOfTheirTime) {
  const EventCase& c = GetParam();
  Clip clip;
  clip.length = 2;
  clip.loop = c.loop;
  // In a loop, End at 2 and the next round's Start fall on the same moment; the expected lists put
  // End first.
  clip.events = {{0, "Start"}, {1, "Mid"}, {2, "End"}};
  EXPECT_EQ(passed(clip, c.from, c.to, c.fromStart), c.expected);
}

// From 1.5 to 3.5 a loop passes End and Start at 2, then Mid at 3. From 0.5 to 6.5 it passes Mid
// at 1, 3 and 5, and End with Start at 2, 4 and 6. The last End and Start count because the step's
// end is inclusive.
const EventCase kEventCases[] = {
    {"the first step gives an event at 0", false, 0, 0.016, true, "Start"},
    {"a later step starting at 0 does not", false, 0, 0.016, false, ""},
    {"a step ending on the time gives it", false, 0.9, 1, false, "Mid"},
    {"the next step starting there does not", false, 1, 1.1, false, ""},
    {"one long step gives all it jumps, in order", false, 0, 5, true, "Start Mid End"},
    {"once played, nothing more", false, 2, 9, false, ""},
    {"tiny slow-motion steps cross it once", false, 0.999, 1.0001, false, "Mid"},
    {"a loop gives them again the next round", true, 1.5, 3.5, false, "End Start Mid"},
    {"a step over three rounds gives each three times", true, 0.5, 6.5, false,
     "Mid End Start Mid End Start Mid End Start"},
};

INSTANTIATE_TEST_SUITE_P(Clip, ClipEvents, ::testing::ValuesIn(kEventCases));

}  // namespace
