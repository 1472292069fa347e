/*
 * Does the purse arithmetic in 64 bits and clamps the result to 32, with reads and writes going
 * through the store.
 */
#include "state/purse.h"

#include <algorithm>
#include <limits>

#include "engine/store/store.h"

namespace state {

std::int32_t adjustedPurse(std::int32_t purse, std::int64_t amount) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  // For example, 2147483000 plus 1000 stops at 2147483647.
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  // Both fit in 64 bits with room to spare for one 32-bit step.
  std::int64_t sum = std::int64_t(purse) + std::clamp(amount, lo, hi);
  return static_cast<std::int32_t>(std::clamp(sum, lo, hi));
}

std::int32_t purseOf(const engine::Store& store, const char* key) {
  return std::max(store.getInt(key), std::int32_t{0});
}

std::int32_t addToPurse(engine::Store& store, const char* key, std::int64_t amount) {
  // Starts from the floored purse: a stored -50 plus 100 gives 100, not 50.
  std::int32_t value = adjustedPurse(purseOf(store, key), amount);
  store.setInt(key, value);
  return value;
}

}  // namespace state
