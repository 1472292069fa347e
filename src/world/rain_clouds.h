#pragma once

#include "engine/behaviour.h"
#include "engine/components/material.h"
#include "engine/object.h"

namespace game {

// Rain's clouds: as the rain starts, the sky clouds over, by day to a grey
// deck and at night to a starless dark one.
class RainClouds : public engine::Behaviour {
  ENGINE_COMPONENT(RainClouds)
 public:
  engine::Ref<engine::Material> overcast{"RainClouds.overcast"};
  engine::Ref<engine::Material> nightOvercast{"RainClouds.nightOvercast"};
  // The clear night's sky, which the night look puts up before the rain starts.
  engine::Ref<engine::Material> nightSky{"RainClouds.nightSky"};

  // After the level's set-up, which switches the rain on and then, in a
  // night level or in Night mode, puts up the night look.
  void start() override;
};

}  // namespace game
