#pragma once

#include "engine/behaviour.h"
#include "engine/components/image.h"
#include "engine/components/text.h"
#include "engine/object.h"
#include "engine/reflection.h"

namespace vehicle {

// The dashboard as the player sees it: the player vehicle's speed, its gear
// and an rpm bar, shown while the game shows the dashboard. Texts change only
// when what they say does.
class DashboardDisplay : public engine::Behaviour {
  ENGINE_COMPONENT(DashboardDisplay)
 public:
  engine::Ref<engine::GameObject> panel{"DashboardDisplay.panel"};
  engine::Ref<engine::Text> speed{"DashboardDisplay.speed"};
  engine::Ref<engine::Text> gear{"DashboardDisplay.gear"};
  engine::Ref<engine::Image> rpm{"DashboardDisplay.rpm"};
  float maxRpm = 2500;

  void lateUpdate() override;

 private:
  int shownSpeed_ = -1;
  int shownGear_ = -100;
};

}  // namespace vehicle
