/*
 * Registers one required reference and does no work itself: UiLayout::collect reads it, so that
 * fitting ignores overlaps between the two.
 */
#include "engine/ui/shown_instead_of.h"

#include "engine/object.h"

namespace engine {

const ClassInfo& ShownInsteadOf::staticClass() {
  static const ClassInfo info = ClassBuilder<ShownInsteadOf, Component>("ShownInsteadOf")
                                    .field("other", &ShownInsteadOf::other, kRequired)
                                    .build();
  return info;
}

}  // namespace engine
