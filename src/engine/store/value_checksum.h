#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine {

// What a row of the progress file keeps beside its value, so that a value the
// disk changed behind the game's back reads as damage, not as other progress:
// FNV-1a over the row's kind, its key and the value's own bytes.
inline std::int64_t valueChecksum(std::int64_t kind, std::string_view key, std::int64_t whole,
                                  double real) {
  std::uint64_t h = 14695981039346656037ull;
  auto mix = [&h](std::uint64_t bytes, int count) {
    for (int i = 0; i < count; ++i) {
      h ^= (bytes >> (8 * i)) & 0xff;
      h *= 1099511628211ull;
    }
  };
  mix(std::uint64_t(kind), 8);
  for (char c : key) mix(std::uint8_t(c), 1);
  std::uint64_t realBits;
  std::memcpy(&realBits, &real, sizeof realBits);
  mix(kind == 0 ? std::uint64_t(whole) : realBits, 8);
  return std::int64_t(h);
}

}  // namespace engine
