#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/reflection.h"

namespace vehicle {

// The player vehicle's horn: sounds the audio source on its object each time
// the horn key goes down or its on-screen button is pressed.
class Horn : public engine::Behaviour {
  ENGINE_COMPONENT(Horn)
 public:
  std::string key = "H";

  void update() override;
  void sound();
};

}  // namespace vehicle
