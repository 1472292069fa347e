/*
 * Registers the route components and flattens the scene's active route into the waypoint list that
 * the autopilot takes.
 */
#include "packages/vehicle/route.h"

#include "engine/object.h"
#include "engine/world.h"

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

bool shownRoute(const engine::World& world, std::vector<Waypoint>& out) {
  // Emptied first, so that a false result never leaves an earlier route's points behind.
  out.clear();
  for (engine::Component* c : world.componentsOf(Route::staticClass())) {
    engine::GameObject* r = c->gameObject().tryGet();
    if (!r || !r->activeInHierarchy()) continue;
    // Child order is driving order; children without a RoutePoint are skipped.
    for (int i = 0; i < r->childCount(); ++i)
      if (const RoutePoint* p = r->child(i).getComponent<RoutePoint>().tryGet())
        out.push_back({r->child(i).position(), p->speed, p->stop});
    // The first active route wins, even one without points: true can come with an empty list.
    return true;
  }
  return false;
}

}  // namespace vehicle
