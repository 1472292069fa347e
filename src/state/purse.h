#pragma once

#include <cstdint>

namespace engine {
class Store;
}

namespace state {

// A purse after adding (or, negative, taking) an amount: held at the 32-bit
// limits instead of wrapping, so that a rich player never turns poor.
std::int32_t adjustedPurse(std::int32_t purse, std::int64_t amount);

// The purse under key as the game uses it: never below 0, whatever the file
// holds (a damaged or hand-edited value is not a debt).
std::int32_t purseOf(const engine::Store& store, const char* key);

// Reads the purse under key, adds amount (saturating) and stores the result.
std::int32_t addToPurse(engine::Store& store, const char* key, std::int64_t amount);

}  // namespace state
