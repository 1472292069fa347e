/*
 * Gives components their base class record and two ways to their owner: gameObject yields an empty
 * reference when there is none, object throws.
 */
#include "engine/component.h"

#include "engine/object.h"
#include "engine/reflection.h"

namespace engine {

const ClassInfo& Component::staticClass() {
  static const ClassInfo info = [] {
    ClassInfo i;
    i.name = "Component";
    return i;
  }();
  return info;
}

Ref<GameObject> Component::gameObject() const {
  return owner_ ? owner_->self() : Ref<GameObject>("the component's object");
}

GameObject& Component::object() const {
  if (!owner_) throw MissingReference(classInfo().name + " is not on a scene object");
  return *owner_;
}

}  // namespace engine
