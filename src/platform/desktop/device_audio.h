#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/clip_bank.h"
#include "engine/audio/mixer.h"
#include "engine/audio/mixing_audio.h"
#include "engine/audio/sound_recipe.h"

namespace platform {

// The game's sound on the machine's sound card: opens the device (falling
// back to SDL's silent dummy driver where there is no card), renders every
// clip at its rate and feeds the mixer to it.
class DeviceAudio : public engine::AudioBackend {
 public:
  // Null only when not even the dummy driver opens. The clips are rendered
  // on a thread of their own, or (onThread false, where there are no
  // threads) a few each frame on the game's.
  static std::unique_ptr<DeviceAudio> open(const std::vector<engine::SoundRecipe>& recipes,
                                           bool onThread = true);
  ~DeviceAudio() override;

  void update(const engine::World& world) override;
  void setHeld(bool held) override;

  const std::string& driver() const { return driver_; }
  int rate() const { return rate_; }
  // True once every clip is rendered and the mixer plays; until then the
  // card plays silence and the game goes on without waiting for it.
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  // Waits until the clips are rendered (for tests and benchmarks).
  void waitUntilReady();
  const engine::Mixer& mixer() const { return *mixer_; }

 private:
  DeviceAudio() = default;
  static void callback(void* self, std::uint8_t* stream, int bytes);

  // Renders the clips and makes the mixer, off the game's thread.
  void prepare(std::vector<engine::SoundRecipe> recipes);
  // Renders clips for about a few milliseconds on the game's thread, and
  // makes the mixer once the last is done.
  void prepareSome();

  std::uint32_t device_ = 0;
  int channels_ = 2;
  int rate_ = 48000;
  bool held_ = false;
  std::atomic<bool> ready_{false};
  // Set when the game stops, so a closing game never waits for clips it
  // will not play.
  std::atomic<bool> stopping_{false};
  std::thread preparing_;
  std::vector<engine::SoundRecipe> toRender_;  // what prepareSome() has still to do
  std::size_t rendered_ = 0;
  bool subsystem_ = false;
  std::string driver_;
  std::unique_ptr<engine::ClipBank> clips_;
  std::unique_ptr<engine::Mixer> mixer_;
  std::unique_ptr<engine::MixingAudio> sources_;
};

}  // namespace platform
