#pragma once

#include "engine/component.h"
#include "engine/reflection.h"

namespace vehicle {

// The driving package's dashboard display: speed, gear and fuel read-outs.
class Dashboard : public engine::Component {
  ENGINE_COMPONENT(Dashboard)
 public:
  bool enabled = true;
};

// The dashboard display, found by type, or on the object "ZephCanvas" when
// that is inactive; throws MissingReference when there is none.
Dashboard& dashboard();

}  // namespace vehicle
