/*
 * Describes a text label's fields by name for the reflection system, giving its size a range of 1
 * to 400.
 */
#include "engine/components/text.h"

namespace engine {

const ClassInfo& Text::staticClass() {
  // Built on the first call and kept until the program ends, so callers may hold its address.
  static const ClassInfo info = ClassBuilder<Text, Component>("Text")
                                    .field("text", &Text::text)
                                    .field("color", &Text::color)
                                    // The title is 80; past this no screen has room.
                                    .field("size", &Text::size)
                                    .range(1, 400)
                                    .field("alignment", &Text::alignment)
                                    .field("wrap", &Text::wrap)
                                    .field("bold", &Text::bold)
                                    .build();
  return info;
}

}  // namespace engine
