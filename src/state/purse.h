#pragma once

#include <cstdint>

namespace engine {
class Store;
}

namespace state {

// A purse after adding (or, negative, taking) an amount: held at the 32-bit
// limits instead of wrapping, so that a rich player never turns poor.
std::int32_t adjustedPurse(std::int32_t purse, std::int64_t amount);

// Reads the purse under key, adds amount (saturating) and stores the result.
std::int32_t addToPurse(engine::Store& store, const char* key, std::int64_t amount);

}  // namespace state
