#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/audio/clip_bank.h"
#include "engine/audio/mixer.h"
#include "engine/backends/audio_backend.h"

namespace engine {

// The audio backend over a mixer: each frame it turns what the world's audio
// sources were told (play, stop, volume, pitch) into the mixer's commands.
// Whatever feeds the mixer to a sound card is the platform's business.
class MixingAudio : public AudioBackend {
 public:
  // Both must outlive this backend.
  MixingAudio(const ClipBank& clips, Mixer& mixer) : clips_(clips), mixer_(mixer) {}
  void update(const World& world) override;
  void setHeld(bool held) override { mixer_.setHeld(held); }

 private:
  // What the mixer was last told about one source.
  struct Heard {
    std::uint32_t voice = 0;
    int plays = 0;
    bool sounding = false;
    bool loop = false;
    float volume = 0;
    float pitch = 0;
    std::uint64_t frame = 0;  // the last frame the source was seen in
  };

  const ClipBank& clips_;
  Mixer& mixer_;
  std::unordered_map<std::uint64_t, Heard> heard_;
  std::uint32_t nextVoice_ = 1;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
