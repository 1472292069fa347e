#pragma once

#include "engine/behaviour.h"
#include "engine/reflection.h"

namespace vehicle {

// The running engine heard from a vehicle: keeps the looping audio source on
// its object playing while the engine runs, its pitch and loudness rising
// with the revs (idle revs where there is no physics to turn the engine).
class EngineSound : public engine::Behaviour {
  ENGINE_COMPONENT(EngineSound)
 public:
  float idlePitch = 1;
  float topPitch = 2.2f;  // at the top of the rev range
  float idleVolume = 0.45f;
  float topVolume = 0.9f;

  void lateUpdate() override;
};

// How far up the rev range `rpm` is, 0 at idle and 1 at the top; below idle
// (a stalled or a disembodied engine) counts as idle.
float revFraction(float rpm, float idleRpm, float maxRpm);

}  // namespace vehicle
