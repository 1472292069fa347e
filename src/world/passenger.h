#pragma once

#include <cstdint>

#include "engine/behaviour.h"
#include "engine/list.h"
#include "engine/object.h"

namespace game {

// A passenger figure: stands still until its group is released, then walks its
// waypoints to its final pose.
class Passenger : public engine::Behaviour {
  ENGINE_COMPONENT(Passenger)
 public:
  engine::List<engine::Ref<engine::GameObject>> points;
  float speed = 1;
  std::int32_t counter = 0;
  bool iswalk = false;
  engine::Ref<engine::GameObject> destination;
  engine::Ref<engine::GameObject> Passenger_Point;

  void start() override;
  void update() override;
  // Sets the figure walking.
  void pick();
};

}  // namespace game
