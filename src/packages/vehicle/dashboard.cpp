#include "packages/vehicle/dashboard.h"

#include "engine/object.h"
#include "engine/runtime.h"

namespace vehicle {

const engine::ClassInfo& Dashboard::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<Dashboard, engine::Component>("Dashboard")
          .field("enabled", &Dashboard::enabled)
          .build();
  return info;
}

Dashboard& dashboard() {
  engine::World& world = engine::world();
  // From the world's list of dashboards rather than a walk over every
  // object: the gauges ask every frame.
  for (engine::Component* c : world.componentsOf(Dashboard::staticClass())) {
    const engine::GameObject* o = c->gameObject().tryGet();
    if (o && o->activeInHierarchy()) return static_cast<Dashboard&>(*c);
  }
  if (engine::GameObject* canvas = world.find("ZephCanvas").tryGet())
    if (Dashboard* d = canvas->getComponent<Dashboard>().tryGet()) return *d;
  throw engine::MissingReference("the dashboard display (none in the scene)");
}

}  // namespace vehicle
