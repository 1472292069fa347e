/*
 * Registers the box's fields in a class record built on the first call; it lives until the program
 * ends, so callers may keep the reference.
 */
#include "engine/components/box_collider.h"

namespace engine {

const ClassInfo& BoxCollider::staticClass() {
  static const ClassInfo info = ClassBuilder<BoxCollider, Component>("BoxCollider")
                                    .field("enabled", &BoxCollider::enabled)
                                    .field("trigger", &BoxCollider::trigger)
                                    .field("center", &BoxCollider::center)
                                    .field("size", &BoxCollider::size)
                                    .build();
  return info;
}

}  // namespace engine
