/*
 * Both lookups scan the one table from its start and compare names exactly, so letter case
 * matters.
 */
#include "engine/input/pad_buttons.h"

namespace engine {

const char* padKeyOf(std::string_view button) {
  for (const PadButton& b : kPadButtons)
    if (button == b.name) return b.key;
  return nullptr;
}

const char* padButtonFor(std::string_view key) {
  for (const PadButton& b : kPadButtons)
    if (key == b.key) return b.name;
  return nullptr;
}

}  // namespace engine
