#include "engine/store/memory_store.h"

#include <cmath>

#include "engine/log.h"

namespace engine {

std::int32_t MemoryStore::getInt(const std::string& key) const {
  auto it = ints_.find(key);
  return it == ints_.end() ? 0 : it->second;
}

void MemoryStore::setInt(const std::string& key, std::int32_t value) {
  ints_[key] = value;
}

float MemoryStore::getFloat(const std::string& key) const {
  auto it = floats_.find(key);
  return it == floats_.end() ? 0.0f : it->second;
}

void MemoryStore::setFloat(const std::string& key, float value) {
  // Scenarios must see what a real run would: the disk store cannot hold NaN.
  if (std::isnan(value)) {
    Log::get().warning("progress store: refused to keep NaN as a float value");
    return;
  }
  floats_[key] = value;
}

}  // namespace engine
