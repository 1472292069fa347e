#pragma once

#include <cstdint>

#include "engine/behaviour.h"
#include "engine/components/image.h"
#include "engine/components/text.h"
#include "engine/list.h"
#include "engine/reflection.h"
#include "frontend/bus_model.h"

namespace game {

// The garage's card of the bus on show: its name, its speed, acceleration
// and handling as bars and its weight, made from the very figures a level
// fits the bus with. It follows the garage's choice as the arrows change it.
class GarageFigures : public engine::Behaviour {
  ENGINE_COMPONENT(GarageFigures)
 public:
  engine::List<engine::Ref<BusModel>> models{"GarageFigures.models"};  // in garage order
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Image> speed;
  engine::Ref<engine::Image> acceleration;
  engine::Ref<engine::Image> handling;
  engine::Ref<engine::Text> weight;  // in tonnes
  // What a full bar stands for: a top speed (km/h), an engine's pull for
  // each tonne it moves (newton-metres), and for handling, the tyres' grip
  // and how quickly the wheels turn (degrees a second), half each.
  float fullSpeed = 120;
  float fullAcceleration = 300;
  float fullGrip = 2;
  float fullSteerRate = 180;

  void start() override;
  void update() override;

 private:
  // The bars' fills for a bus, each 0..1.
  float speedBar(const BusModel& m) const;
  float accelerationBar(const BusModel& m) const;
  float handlingBar(const BusModel& m) const;
  void show(std::int32_t number);
  std::int32_t shown_ = -1;
};

}  // namespace game
