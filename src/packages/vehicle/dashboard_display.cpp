/*
 * Copies the player vehicle's speed, gear and revs to the panel late in the frame, or hides the
 * panel when there is no vehicle or the dashboard is off.
 */
#include "packages/vehicle/dashboard_display.h"

#include <cmath>
#include <string>

#include "packages/vehicle/dashboard.h"
#include "packages/vehicle/vehicle.h"

namespace vehicle {

const engine::ClassInfo& DashboardDisplay::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<DashboardDisplay, engine::Behaviour>("DashboardDisplay")
          .field("panel", &DashboardDisplay::panel)
          .field("speed", &DashboardDisplay::speed)
          .field("gear", &DashboardDisplay::gear)
          .field("rpm", &DashboardDisplay::rpm)
          .field("maxRpm", &DashboardDisplay::maxRpm)
          .build();
  return info;
}

void DashboardDisplay::lateUpdate() {
  engine::GameObject* bus = findPlayerVehicle();
  const Vehicle* v = bus ? bus->getComponent<Vehicle>().tryGet() : nullptr;
  // dashboard() can throw, so it is asked only once a vehicle is found.
  bool show = v && dashboard().enabled;
  if (panel->activeSelf() != show) panel->setActive(show);
  if (!show) return;
  // Reversing shows a positive speed: -7.6 reads 8.
  int kmh = int(std::lround(std::abs(v->speedKmh())));
  if (kmh != shownSpeed_) {
    speed->text = std::to_string(kmh);
    shownSpeed_ = kmh;
  }
  // A stopped engine reads as N, whatever gear is engaged.
  int g = v->engineRunning ? v->gearShown() : 0;
  if (g != shownGear_) {
    // Appended rather than "D" + ...: GCC 12 warns falsely about that form here.
    gear->text = g < 0 ? "R" : g == 0 ? "N" : std::string("D").append(std::to_string(g));
    shownGear_ = g;
  }
  // 1250 of 2500 fills half the bar; a zero maxRpm empties it instead of dividing by zero.
  rpm->setFill(maxRpm > 0 ? v->rpm() / maxRpm : 0);
}

}  // namespace vehicle
