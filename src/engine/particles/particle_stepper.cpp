/*
 * Advances the particle systems whose objects are active in the hierarchy. One step record serves
 * them all: the frame time and the camera's pose are filled in once, while origin and rotation are
 * overwritten before each simulate() call. Without a resolvable camera, hasView is not set here.
 */
#include "engine/particles/particle_stepper.h"

#include "engine/components/camera.h"
#include "engine/components/particle_system.h"
#include "engine/object.h"
#include "engine/view.h"
#include "engine/world.h"

namespace engine {

void stepParticles(World& world, float dt) {
  if (dt <= 0) return;
  ParticleStep step;
  step.dt = dt;
  if (const Camera* cam = viewCamera(world))
    if (const GameObject* eye = cam->gameObject().tryGet()) {
      step.hasView = true;
      step.eye = eye->position();
      step.forward = eye->rotation().rotate({0, 0, 1});
    }
  for (Component* c : world.componentsOf(ParticleSystem::staticClass())) {
    auto& ps = static_cast<ParticleSystem&>(*c);
    const GameObject* o = ps.gameObject().tryGet();
    if (!o || !o->activeInHierarchy()) continue;
    step.origin = o->position();
    step.rotation = o->rotation();
    ps.simulate(step);
  }
}

}  // namespace engine
