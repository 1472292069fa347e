/*
 * Registers the wheel's compression and anti-roll force as reflected fields, so both can be
 * reached by name.
 */
#include "packages/traffic/traffic_wheel.h"

namespace traffic {

const engine::ClassInfo& TrafficWheel::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<TrafficWheel, engine::Component>("TrafficWheel")
          .field("compression", &TrafficWheel::compression)
          .field("antiRollForce", &TrafficWheel::antiRollForce)
          .build();
  return info;
}

}  // namespace traffic
