#pragma once

#include "engine/behaviour.h"
#include "engine/list.h"
#include "engine/reflection.h"
#include "frontend/bus_model.h"

namespace game {

// Fits the level's bus with the figures of the bus the player chose in the
// garage (models in garage order); any other choice leaves the bus as the
// scene builds it, as its paint does.
class ChosenBus : public engine::Behaviour {
  ENGINE_COMPONENT(ChosenBus)
 public:
  engine::List<engine::Ref<BusModel>> models{"ChosenBus.models"};

  void start() override;
};

}  // namespace game
