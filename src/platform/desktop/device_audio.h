#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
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
  // Null only when not even the dummy driver opens.
  static std::unique_ptr<DeviceAudio> open(const std::vector<engine::SoundRecipe>& recipes);
  // The game's recipes from content/sounds; problems go to the log.
  static std::vector<engine::SoundRecipe> gameRecipes(const std::filesystem::path& content);
  ~DeviceAudio() override;

  void update(const engine::World& world) override { sources_->update(world); }
  void setHeld(bool held) override { sources_->setHeld(held); }

  const std::string& driver() const { return driver_; }
  int rate() const { return clips_->rate(); }
  const engine::Mixer& mixer() const { return *mixer_; }

 private:
  DeviceAudio() = default;
  static void callback(void* self, std::uint8_t* stream, int bytes);

  std::uint32_t device_ = 0;
  int channels_ = 2;
  bool subsystem_ = false;
  std::string driver_;
  std::unique_ptr<engine::ClipBank> clips_;
  std::unique_ptr<engine::Mixer> mixer_;
  std::unique_ptr<engine::MixingAudio> sources_;
};

}  // namespace platform
