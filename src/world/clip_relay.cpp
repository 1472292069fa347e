#include "world/clip_event.h"

#include "engine/guard.h"
#include "engine/reflection.h"

namespace game {

const engine::ClassInfo& ClipEvent::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<ClipEvent, engine::Behaviour>("ClipEvent")
          .field("time", &ClipEvent::time)
          .field("target", &ClipEvent::target)
          .field("method", &ClipEvent::method)
          .build();
  return info;
}

void ClipEvent::start() {
  startRoutine("play", play());
}

engine::Routine ClipEvent::play() {
  co_await engine::wait(time);
  engine::GameObject& to = *target;
  for (const auto& c : to.components()) {
    const engine::ClassInfo& cls = c->classInfo();
    if (!cls.behaviour) continue;
    if (const engine::MethodInfo* m = cls.method(method); m && m->arg == engine::ArgKind::None)
      engine::guarded(cls.name, m->name, [&] { m->invoke(*c, engine::Value()); });
  }
}

}  // namespace game
