#pragma once

#include "engine/behaviour.h"
#include "engine/object.h"

namespace game {

// The level's stop and fuel markers, and the pose the bus is parked at when it
// reaches one.
class ParkingPoints : public engine::Behaviour {
  ENGINE_COMPONENT(ParkingPoints)
 public:
  static inline engine::Ref<ParkingPoints> Instance{"ParkingPoints.Instance"};

  engine::Ref<engine::GameObject> ParkingPoint1;
  engine::Ref<engine::GameObject> ParkingPoint2;
  engine::Ref<engine::GameObject> FuelPoint;
  engine::Ref<engine::GameObject> BusPosition;

  void start() override { Instance = engine::refTo(*this); }
};

}  // namespace game
