/*
 * Finds the behaviours on the target that have the named method and calls it on each, going
 * through the class reflection rather than a fixed type.
 */
#include "world/clip_relay.h"

#include "engine/guard.h"
#include "engine/reflection.h"

namespace game {

const engine::ClassInfo& ClipRelay::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<ClipRelay, engine::Behaviour>("ClipRelay")
          .field("target", &ClipRelay::target)
          .field("method", &ClipRelay::method)
          .method("Relay", &ClipRelay::Relay)
          .build();
  return info;
}

void ClipRelay::Relay() {
  engine::GameObject& to = *target;
  for (const auto& c : to.components()) {
    const engine::ClassInfo& cls = c->classInfo();
    if (!cls.behaviour) continue;
    // A behaviour without the method, or whose method takes an argument, is passed over.
    if (const engine::MethodInfo* m = cls.method(method); m && m->arg == engine::ArgKind::None)
      engine::guarded(cls.name, m->name, [&] { m->invoke(*c, engine::Value()); });
  }
}

}  // namespace game
