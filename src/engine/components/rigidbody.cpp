/*
 * Describes Rigidbody to the reflection system by tying a name to each of its public members.
 */
#include "engine/components/rigidbody.h"

namespace engine {

const ClassInfo& Rigidbody::staticClass() {
  // Built on the first call and shared by later ones, so the reference returned stays good until
  // the program ends.
  static const ClassInfo info = ClassBuilder<Rigidbody, Component>("Rigidbody")
                                    .field("constraints", &Rigidbody::constraints)
                                    .field("mass", &Rigidbody::mass)
                                    .field("kinematic", &Rigidbody::kinematic)
                                    .field("velocity", &Rigidbody::velocity)
                                    .field("angularVelocity", &Rigidbody::angularVelocity)
                                    .build();
  return info;
}

}  // namespace engine
