#pragma once

#include "engine/behaviour.h"
#include "engine/components/text.h"
#include "engine/reflection.h"

namespace game {

// The settings panel's steering slider (on its object, 0.5 to 2): shows the
// player's steering sensitivity and keeps each change at once; levels read it
// when they start.
class SteerSensitivitySetting : public engine::Behaviour {
  ENGINE_COMPONENT(SteerSensitivitySetting)
 public:
  // Where the factor is written out beside the slider; none shows nothing.
  engine::Ref<engine::Text> readout;

  void start() override;
  void Changed(float sensitivity);

 private:
  void show(float sensitivity);
};

}  // namespace game
