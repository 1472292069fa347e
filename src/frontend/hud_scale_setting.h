#pragma once

#include "engine/behaviour.h"
#include "engine/components/text.h"
#include "engine/reflection.h"

namespace game {

// The controls panel's HUD size slider (on its object, 0.8 to 1.3): shows the
// stored size and keeps each change at once; levels take it as they start.
class HudScaleSetting : public engine::Behaviour {
  ENGINE_COMPONENT(HudScaleSetting)
 public:
  // Where the size is written out, in per cent; none shows nothing.
  engine::Ref<engine::Text> readout;

  void start() override;
  void Changed(float scale);

 private:
  void show(float scale);
};

}  // namespace game
