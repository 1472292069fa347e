#include "packages/vehicle/route.h"

namespace vehicle {

const engine::ClassInfo& RoutePoint::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<RoutePoint, engine::Component>("RoutePoint")
          .field("speed", &RoutePoint::speed)
          .field("stop", &RoutePoint::stop)
          .build();
  return info;
}

const engine::ClassInfo& Route::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<Route, engine::Component>("Route").build();
  return info;
}

}  // namespace vehicle
