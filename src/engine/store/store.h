#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The persistent key-value store that holds a player's progress between runs.
// Integers and floats live under separate keys: an int and a float stored under
// the same name do not overwrite each other. An absent key reads 0. A NaN
// float is refused (with a warning) and the old value kept, since no file
// format can hold one faithfully.
class Store {
 public:
  virtual ~Store() = default;
  virtual std::int32_t getInt(const std::string& key) const = 0;
  virtual void setInt(const std::string& key, std::int32_t value) = 0;
  virtual float getFloat(const std::string& key) const = 0;
  virtual void setFloat(const std::string& key, float value) = 0;
  // Whether a key was ever written (for scenario checks of `absent`).
  virtual bool hasInt(const std::string& key) const = 0;
  virtual bool hasFloat(const std::string& key) const = 0;
};

}  // namespace engine
