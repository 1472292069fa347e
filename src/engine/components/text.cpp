/*
 * Describes Text to the reflection system, so that its wording and look can be reached by name.
 */
#include "engine/components/text.h"

namespace engine {

const ClassInfo& Text::staticClass() {
  // The quoted names are separate from the members' own: renaming a member does not change them.
  static const ClassInfo info = ClassBuilder<Text, Component>("Text")
                                    .field("text", &Text::text)
                                    .field("color", &Text::color)
                                    .field("size", &Text::size)
                                    .field("alignment", &Text::alignment)
                                    .field("wrap", &Text::wrap)
                                    .field("bold", &Text::bold)
                                    .build();
  return info;
}

}  // namespace engine
