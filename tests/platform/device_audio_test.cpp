#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/world.h"
#include "platform/desktop/device_audio.h"

namespace {

// A driver that cannot open stands for a machine with no sound card.
TEST(DeviceAudio, NoSoundCardFallsBackToTheDummyDriver) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-card", 1);
  engine::SoundRecipe tap;
  tap.name = "tap";
  tap.length = 0.1f;
  tap.voices.push_back({});
  auto audio = platform::DeviceAudio::open({tap});
  if (before) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  ASSERT_TRUE(audio);
  EXPECT_EQ(audio->driver(), "dummy");
  EXPECT_GT(audio->rate(), 0);
  audio->waitUntilReady();  // the clips are rendered beside the game
  EXPECT_TRUE(audio->ready());
}

}  // namespace

// Where there are no threads the clips are rendered a few milliseconds at a
// time in the game's own frames, and the sound is ready once the last is.
TEST(DeviceAudio, WithoutAThreadTheFramesRenderTheClips) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::vector<engine::SoundRecipe> recipes;
  for (int i = 0; i < 40; ++i) {
    engine::SoundRecipe tone;
    tone.name = "tone-" + std::to_string(i);
    tone.length = 4.0f;
    tone.voices.push_back({});
    recipes.push_back(tone);
  }
  auto audio = platform::DeviceAudio::open(recipes, false);
  ASSERT_TRUE(audio);
  EXPECT_FALSE(audio->ready()) << "nothing is rendered before the first frame";
  engine::World world;
  int frames = 0;
  while (!audio->ready() && frames < 10'000) {
    audio->update(world);
    ++frames;
  }
  EXPECT_TRUE(audio->ready());
  EXPECT_GT(frames, 1) << "40 clips of 4 s take more than one frame's share";
  unsetenv("SDL_AUDIODRIVER");
}
