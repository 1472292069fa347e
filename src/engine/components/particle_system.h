#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/components/playback.h"
#include "engine/reflection.h"

namespace engine {

// A particle effect. It counts as playing from play() until its delay, duration
// and particle lifetime have passed in game time, or for ever when it loops.
class ParticleSystem : public Component {
  ENGINE_COMPONENT(ParticleSystem)
 public:
  float duration = 5;
  float startDelay = 0;
  float startLifetime = 5;
  bool loop = false;
  bool playOnAwake = true;

  void play();
  void stop();
  bool playing() const;
  int plays() const { return playback_.starts; }

  void activated() override;
  void deactivated() override;

 private:
  Playback playback_;
};

}  // namespace engine
