#pragma once

#include "engine/behaviour.h"

namespace engine {

// A row of dots that brighten one after another, so a wait of a second or two
// reads as work going on rather than a stuck screen. The dots are the
// object's children with an Image; they run on real time, as a wait shown
// under a slowed game clock must not slow with it.
class WaitingDots : public Behaviour {
  ENGINE_COMPONENT(WaitingDots)
 public:
  float period = 1.2f;  // seconds for the light to pass along the row once

  void update() override;
};

}  // namespace engine
