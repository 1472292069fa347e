/*
 * Advances a world's animators in two passes: it lists them as Refs, then resolves each one again
 * just before its turn.
 */
#include "engine/animation/animation_stepper.h"

#include <vector>

#include "engine/components/animator.h"
#include "engine/guard.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {

void stepAnimators(World& world, double dt) {
  // Taken first: an event's call may add or remove animators.
  std::vector<Ref<Animator>> animators;
  for (Component* c : world.componentsOf(Animator::staticClass()))
    animators.push_back(refTo(static_cast<Animator&>(*c)));
  for (const Ref<Animator>& ref : animators) {
    // Events of an animator advanced earlier may have removed, disabled or deactivated this one
    // since the list was made.
    Animator* a = ref.tryGet();
    if (!a || !a->enabled) continue;
    const GameObject* o = a->gameObject().tryGet();
    if (!o || !o->activeInHierarchy()) continue;
    guarded("Animator", "advance", [&] { a->advance(dt); });
  }
}

}  // namespace engine
