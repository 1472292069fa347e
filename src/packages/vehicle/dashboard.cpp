/*
 * Registers the dashboard component for reflection and looks it up in the world afresh on each
 * call.
 */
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
  if (Dashboard* d = world.findOfType<Dashboard>().tryGet()) return *d;
  // Reached only when the search by type finds nothing; a canvas without the component ends in the
  // throw too.
  if (engine::GameObject* canvas = world.find("ZephCanvas").tryGet())
    if (Dashboard* d = canvas->getComponent<Dashboard>().tryGet()) return *d;
  throw engine::MissingReference("the dashboard display (none in the scene)");
}

}  // namespace vehicle
