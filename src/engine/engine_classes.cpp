/*
 * Gathers the class descriptions of the engine's components and hands them to the one class
 * registry. Each staticClass() called here supplies a description and the registry receives it
 * through add(), so a component class is known to the scene loader only after this function has
 * run. A new component needs both its include and an entry below.
 */
#include "engine/engine_classes.h"

#include "engine/behaviour.h"
#include "engine/components/animator.h"
#include "engine/components/audio_source.h"
#include "engine/components/box_collider.h"
#include "engine/components/button.h"
#include "engine/components/camera.h"
#include "engine/components/image.h"
#include "engine/components/light.h"
#include "engine/components/material.h"
#include "engine/components/mesh_renderer.h"
#include "engine/components/particle_system.h"
#include "engine/components/rigidbody.h"
#include "engine/components/slider.h"
#include "engine/components/surface.h"
#include "engine/components/text.h"
#include "engine/geometry/generated_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/key_hint.h"
#include "engine/ui/place_while_hidden.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shown_instead_of.h"
#include "engine/ui/waiting_dots.h"

namespace engine {

void registerEngineClasses() {
  ClassRegistry& r = ClassRegistry::get();
  // The list holds pointers because an initializer list cannot hold references. Taking the address
  // is sound since staticClass() returns a reference to a lasting object, not a temporary.
  for (const ClassInfo* info : {&Behaviour::staticClass(),     &Camera::staticClass(),
                                &Light::staticClass(),         &Material::staticClass(),
                                &MeshRenderer::staticClass(),  &BoxCollider::staticClass(),
                                &Rigidbody::staticClass(),     &Animator::staticClass(),
                                &AudioSource::staticClass(),   &ParticleSystem::staticClass(),
                                &Text::staticClass(),          &Image::staticClass(),
                                &Button::staticClass(),        &Slider::staticClass(),
                                &RectTransform::staticClass(), &Canvas::staticClass(),
                                &GeneratedMesh::staticClass(), &WaitingDots::staticClass(),
                                &Surface::staticClass(),       &ShownInsteadOf::staticClass()})
    r.add(*info);
  r.add(KeyHint::staticClass());
  r.add(PlaceWhileHidden::staticClass());
}

}  // namespace engine
