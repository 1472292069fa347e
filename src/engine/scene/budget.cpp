/*
 * Counts work down from a limit; one refused spend makes every later one fail.
 */
#include "engine/scene/budget.h"

namespace engine::scene {

bool Budget::spend(SourcePos at, std::size_t n) {
  if (exhausted_) return false;
  if (n <= left_) {
    left_ -= n;
    return true;
  }
  exhausted_ = true;
  log_.add(at, "scene too large: " + what_);
  return false;
}

}  // namespace engine::scene
