#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// A quick print of some bytes (FNV-1a), to tell whether what a cached result
// was made from has changed; not for anything kept between runs.
class Digest {
 public:
  void mix(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 1099511628211ull;
  }
  template <class T>
  void mix(const T& plain) {
    mix(&plain, sizeof plain);
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 14695981039346656037ull;
};

}  // namespace engine
