#include <gtest/gtest.h>

#include <cstdlib>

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
