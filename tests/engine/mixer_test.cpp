/*
 * Tests sound at two levels: a Mixer rendered straight into buffers, and a MixingAudio that
 * carries AudioSource components to a mixer. A test starts sounds, renders a chosen number of
 * frames and then judges the result by the loudest sample or by the count of playing voices. With
 * sources, audio.update must run between a change to the source and the render that should show
 * it. Changes of level are given some frames to settle before they are measured. The AudioSource
 * length test uses no mixer and counts game frames instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/mixer.h"
#include "engine/audio/mixing_audio.h"
#include "engine/components/audio_source.h"
#include "test_engine.h"

namespace {

// A thousand samples a second makes one frame one millisecond, so frame counts and sample counts
// in these tests can be compared directly at pitch 1.
constexpr int kRate = 1000;

// A bank of one clip of `n` samples, all at `level`.
engine::ClipBank steady(std::size_t n, float level = 0.5f) {
  // The clip is the first in its bank, so tests that call play directly give index 0, while
  // sources find it by the name "steady".
  engine::ClipBank bank(kRate);
  bank.add("steady", std::vector<float>(n, level));
  return bank;
}

// Renders two channels, so the result holds two floats a frame: 50 frames give 100 values.
std::vector<float> render(engine::Mixer& m, int frames) {
  std::vector<float> out(std::size_t(frames) * 2);
  m.render(out.data(), frames, 2);
  return out;
}

// Takes the absolute value, so a negative peak counts as much as a positive one. An empty buffer
// gives 0.
float loudest(const std::vector<float>& s) {
  float p = 0;
  for (float x : s) p = std::max(p, std::abs(x));
  return p;
}

// The first render is ten times the clip's 100 samples, so the one-shot has run out before the
// short second one begins and the voice count is read.
TEST(Mixer, ALoopingClipKeepsPlayingAndAOneShotEnds) {
  auto bank = steady(100);
  engine::Mixer m(bank);
  m.play(1, 0, 1, 1, true);
  m.play(2, 0, 1, 1, false);
  render(m, 1000);
  render(m, 10);
  EXPECT_EQ(m.playing(), 1);
  EXPECT_GT(loudest(render(m, 50)), 0.1f);
}

// After 250 frames the normal voice has read 250 of its 400 samples and must still be playing.
TEST(Mixer, PitchChangesTheRate) {
  auto bank = steady(400);
  engine::Mixer fast(bank), normal(bank);
  fast.play(1, 0, 1, 2, false);
  normal.play(1, 0, 1, 1, false);
  render(fast, 250);
  render(normal, 250);
  render(fast, 1);
  render(normal, 1);
  EXPECT_EQ(fast.playing(), 0);  // 400 samples read two at a time are gone in 200 frames
  EXPECT_EQ(normal.playing(), 1);
}

// At 1000 samples a second the 0.4 s tune has 400 samples, and 200 at half rate. The renders stop
// at 380 frames and again at 420, either side of the 400 ms end.
TEST(Mixer, AClipKeptAtHalfRateHoldsHalfTheSamplesAndPlaysAsLong) {
  engine::SoundRecipe tune;
  tune.name = "tune";
  tune.length = 0.4f;
  tune.voices.push_back({});
  tune.voices.back().freq = 50;
  engine::SoundRecipe half = tune;
  half.halfRate = true;
  engine::ClipBank full(kRate), halved(kRate);
  full.add(tune);
  halved.add(half);
  EXPECT_EQ(halved.samples(0).size() * 2, full.samples(0).size());
  engine::Mixer a(full), b(halved);
  a.play(1, 0, 1, 1, false);
  b.play(1, 0, 1, 1, false);
  // Both still sound just before the clip's 400 ms are out, and both end after.
  auto early = render(a, 380), late = render(b, 380);
  EXPECT_EQ(b.playing(), 1);
  EXPECT_NEAR(loudest(early), loudest(late), 0.05f);
  render(a, 40);
  render(b, 40);
  render(a, 1);
  render(b, 1);
  EXPECT_EQ(a.playing(), 0);
  EXPECT_EQ(b.playing(), 0);
}

// The silent stretch of 1000 frames is far longer than the clip, so the sound heard afterwards
// shows that its position stood still while held.
TEST(Mixer, HeldSilencesTheMixAndTheSoundGoesOnAfter) {
  auto bank = steady(200);
  engine::Mixer m(bank);
  m.play(1, 0, 1, 1, false);
  render(m, 50);
  m.setHeld(true);
  render(m, 10);  // the fade out
  EXPECT_EQ(loudest(render(m, 1000)), 0.0f);
  m.setHeld(false);
  EXPECT_GT(loudest(render(m, 100)), 0.1f);  // most of its 200 samples were still to come
}

// Fills all the voices with full-scale samples, whose plain sum would be kVoices times too loud.
TEST(Mixer, EveryVoiceAtFullScaleStaysUnderIt) {
  auto bank = steady(1000, 1.0f);
  engine::Mixer m(bank);
  for (std::uint32_t v = 1; v <= engine::Mixer::kVoices; ++v) m.play(v, 0, 1, 1, true);
  EXPECT_LE(loudest(render(m, 500)), 1.0f);
}

// The clip has 100000 samples and the test renders only 211 frames, so the voice can only have
// ended through stop.
TEST(MixingAudio, ASourcePlayedReachesTheMixerAndItsStopSilencesIt) {
  enginetest::TestEngine e;
  auto bank = steady(100000);
  engine::Mixer m(bank);
  engine::MixingAudio audio(bank, m);
  auto& source = e.spawn("Music").addComponent<engine::AudioSource>();
  source.clip = "steady";
  source.play();
  audio.update(e.rt.world());
  render(m, 100);
  EXPECT_GT(loudest(render(m, 10)), 0.1f);
  source.stop();
  audio.update(e.rt.world());
  render(m, 100);  // the fade out
  render(m, 1);
  EXPECT_EQ(m.playing(), 0);
}

// By the count, 111 of the one-shot's 1000 samples have been read, so it cannot have run out by
// itself. The one voice left is the one that did not loop.
TEST(MixingAudio, AnUnloadedSceneSilencesItsLoopsAndLetsItsOneShotsRingOut) {
  enginetest::TestEngine e;
  auto bank = steady(1000);
  engine::Mixer m(bank);
  engine::MixingAudio audio(bank, m);
  for (bool loop : {true, false}) {
    auto& source = e.spawn("Sound").addComponent<engine::AudioSource>();
    source.clip = "steady";
    source.loop = loop;
    source.play();
  }
  audio.update(e.rt.world());
  render(m, 10);
  e.rt.world().clear();
  audio.update(e.rt.world());
  render(m, 100);
  render(m, 1);
  EXPECT_EQ(m.playing(), 1);
}

// The two clips differ tenfold in level, 0.5 against 0.05, so a peak between 0.01 and 0.1 tells
// which one was played, even though the source's own clip is the loud one.
TEST(MixingAudio, AOneShotPlaysItsOwnClip) {
  enginetest::TestEngine e;
  auto bank = steady(1000);
  bank.add("quiet", std::vector<float>(1000, 0.05f));
  engine::Mixer m(bank);
  engine::MixingAudio audio(bank, m);
  auto& source = e.spawn("Spawner").addComponent<engine::AudioSource>();
  source.clip = "steady";
  source.playOneShot("quiet");
  audio.update(e.rt.world());
  render(m, 100);
  EXPECT_LT(loudest(render(m, 10)), 0.1f);
  EXPECT_GT(loudest(render(m, 10)), 0.01f);
}

}  // namespace

namespace {

// At 60 frames a second the 0.5 s beep ends at frame 30, between the checks at 27 and 33; its
// scene length of 3 s would last until 180. The unknown clip falls back on its 1 s, frame 60,
// between 57 and 63.
TEST(AudioSource, PlaysAsLongAsItsClipAndTheSceneLengthOnlyStandsInForAnUnknownOne) {
  enginetest::TestEngine e;  // 60 frames a second
  e.rt.clips().set("beep", 0.5f);
  struct Case {
    const char* clip;
    float sceneLength;
    int framesPlaying;  // still playing after this many frames, not after 6 more
  } cases[] = {{"beep", 3, 27}, {"unknown", 1, 57}};
  for (const Case& c : cases) {
    auto& source = e.spawn(c.clip).addComponent<engine::AudioSource>();
    source.clip = c.clip;
    source.length = c.sceneLength;
    source.play();
    e.frames(c.framesPlaying);
    EXPECT_TRUE(source.playing()) << c.clip;
    e.frames(6);
    EXPECT_FALSE(source.playing()) << c.clip;
  }
}

}  // namespace

namespace {

// One source plays throughout and only its music flag and the effects volume change. The last case
// comes after one at zero volume, so it also shows that a sound turned down to nothing keeps
// playing and can be heard again.
TEST(MixingAudio, TheEffectsVolumeTurnsDownEverySoundButTheMusic) {
  enginetest::TestEngine e;
  auto bank = steady(100000);
  engine::Mixer m(bank);
  engine::MixingAudio audio(bank, m);
  auto& source = e.spawn("Sound").addComponent<engine::AudioSource>();
  source.clip = "steady";
  source.play();
  audio.update(e.rt.world());
  render(m, 100);
  float full = loudest(render(m, 10));
  ASSERT_GT(full, 0.1f);
  struct Case {
    bool music;
    float effects;
    float share;  // of the full level heard
  } cases[] = {{false, 0.5f, 0.5f}, {false, 0, 0}, {true, 0, 1}};
  for (const Case& c : cases) {
    source.music = c.music;
    e.rt.app().setEffectsVolume(c.effects);
    audio.update(e.rt.world());
    render(m, 200);  // past the change's ramp
    EXPECT_NEAR(loudest(render(m, 10)), full * c.share, 0.02f)
        << (c.music ? "music" : "an effect") << " at effects volume " << c.effects;
  }
}

}  // namespace
