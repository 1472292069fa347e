#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/store/store.h"

namespace engine {

// Progress kept only for the life of the process: scenarios and tests use it so
// they never touch the player's real file.
class MemoryStore final : public Store {
 public:
  std::int32_t getInt(const std::string& key) const override;
  void setInt(const std::string& key, std::int32_t value) override;
  float getFloat(const std::string& key) const override;
  // A NaN is refused with a warning, as the file-backed store cannot keep one.
  void setFloat(const std::string& key, float value) override;
  bool hasInt(const std::string& key) const override { return ints_.contains(key); }
  bool hasFloat(const std::string& key) const override { return floats_.contains(key); }

 private:
  std::unordered_map<std::string, std::int32_t> ints_;
  std::unordered_map<std::string, float> floats_;
};

}  // namespace engine
