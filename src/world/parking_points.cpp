/*
 * Registers the class's static instance and its four object references under their field names;
 * the two parking points are marked kRequired, the fuel point and the bus position are not.
 */
#include "world/parking_points.h"

namespace game {

const engine::ClassInfo& ParkingPoints::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<ParkingPoints, engine::Behaviour>("ParkingPoints")
          .staticField("Instance", &ParkingPoints::Instance)
          .field("ParkingPoint1", &ParkingPoints::ParkingPoint1, engine::kRequired)
          .field("ParkingPoint2", &ParkingPoints::ParkingPoint2, engine::kRequired)
          .field("FuelPoint", &ParkingPoints::FuelPoint)
          .field("BusPosition", &ParkingPoints::BusPosition)
          .build();
  return info;
}

}  // namespace game
