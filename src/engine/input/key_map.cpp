#include "engine/input/key_map.h"

#include <algorithm>

namespace engine {

void KeyMap::set(std::vector<Binding> bindings) {
  // The back key is left out: it must stay the way back on every screen.
  std::erase_if(bindings, [](const Binding& b) { return isBackKey(b.physical); });
  bindings_ = std::move(bindings);
  ++version_;
}

std::string_view KeyMap::translate(std::string_view physical) const {
  if (isBackKey(physical)) return physical;
  for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it)
    if (it->physical == physical) return it->logical;
  // A key whose own place went to another key does nothing now, so that
  // moving a control moves it rather than doubling it.
  for (const Binding& b : bindings_)
    if (b.logical == physical && b.physical != physical) return {};
  return physical;
}

std::string_view KeyMap::keyFor(std::string_view logical) const {
  for (const Binding& b : bindings_)
    if (b.logical == logical) return b.physical;
  return logical;
}

}  // namespace engine
