#pragma once

#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/components/playback.h"
#include "engine/reflection.h"

namespace engine {

// A sound emitter. Plays in real time (slow motion does not stretch sounds)
// for as long as its clip lasts; a clip of length 0 plays until stopped.
class AudioSource : public Component {
  ENGINE_COMPONENT(AudioSource)
 public:
  std::string clip;
  float volume = 1;
  float pitch = 1;  // playback rate: 2 is an octave up and twice as fast
  bool loop = false;
  bool playOnAwake = false;
  bool music = false;  // music, not an effect: the effects volume leaves it alone
  float length = 0;    // seconds, for a clip the game does not know

  void play();
  void playOneShot(const std::string& clipName);
  void stop();
  bool playing() const;
  // How long one play lasts, in seconds; 0 until stopped.
  float playLength() const;
  int plays() const { return playback_.starts; }
  // Started and not stopped since: the mixer lets a clip run to its own end,
  // however long the scene says the sound is.
  bool started() const { return playback_.on; }
  // The clip the last start plays: a one-shot's own, else `clip`.
  const std::string& clipPlaying() const { return oneShot_.empty() ? clip : oneShot_; }

  void activated() override;
  void deactivated() override;

 private:
  Playback playback_;
  std::string oneShot_;
};

}  // namespace engine
