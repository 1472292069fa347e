/*
 * Turns the vehicle's revs into the pitch and volume of the audio source on the same object, at
 * each late update. Without a source or a Vehicle it does nothing.
 */
#include "packages/vehicle/engine_sound.h"

#include <algorithm>

#include "engine/components/audio_source.h"
#include "engine/object.h"
#include "packages/vehicle/vehicle.h"

namespace vehicle {

const engine::ClassInfo& EngineSound::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<EngineSound, engine::Behaviour>("EngineSound")
          .field("idlePitch", &EngineSound::idlePitch)
          .field("topPitch", &EngineSound::topPitch)
          .field("idleVolume", &EngineSound::idleVolume)
          .field("topVolume", &EngineSound::topVolume)
          .build();
  return info;
}

float revFraction(float rpm, float idleRpm, float maxRpm) {
  // An empty or reversed range counts as idle, which also avoids dividing by zero.
  if (maxRpm <= idleRpm) return 0;
  return std::clamp((rpm - idleRpm) / (maxRpm - idleRpm), 0.0f, 1.0f);
}

void EngineSound::lateUpdate() {
  engine::AudioSource* source = object().getComponent<engine::AudioSource>().tryGet();
  const Vehicle* v = object().getComponent<Vehicle>().tryGet();
  if (!source || !v) return;
  if (!v->engineRunning) {
    if (source->started()) source->stop();
    return;
  }
  const DrivetrainTuning& t = v->tuning();
  float revs = revFraction(v->rpm(), t.idleRpm, t.maxRpm);
  // With idle at 650 and the top at 2500, 1575 rpm gives 0.5: pitch 1.6 by default.
  source->pitch = idlePitch + (topPitch - idlePitch) * revs;
  source->volume = idleVolume + (topVolume - idleVolume) * revs;
  // Started after pitch and volume are set, and only if not already started.
  if (!source->started()) source->play();
}

}  // namespace vehicle
