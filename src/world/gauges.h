#pragma once

#include <cstdint>

#include "engine/behaviour.h"
#include "engine/object.h"

namespace game {

// The on-screen controls' fuel use: a fully pressed accelerator drains the
// level's fuel gauge a little every frame.
class FuelDrain : public engine::Behaviour {
  ENGINE_COMPONENT(FuelDrain)
 public:
  void update() override;
};

// The gear selector's lamps: the selector's position picks forward, neutral
// or reverse, and the level's gear lamps and the selector's two signs follow.
class GearTint : public engine::Behaviour {
  ENGINE_COMPONENT(GearTint)
 public:
  engine::Ref<engine::GameObject> Forward;
  engine::Ref<engine::GameObject> Backward;
  std::int32_t direction = 0;  // the last one applied

  // The selector's change handler, with its value 0..1.
  void GearChanged(float value);
};

}  // namespace game
