#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How long each of the game's clips lasts, known in every mode (headless
// too, where nothing is rendered), so that a sound plays as long as its clip
// does and not as long as a scene says.
class ClipLibrary {
 public:
  void set(const std::string& name, float seconds) { lengths_[name] = seconds; }
  std::optional<float> length(std::string_view name) const {
    auto it = lengths_.find(name);
    if (it == lengths_.end()) return std::nullopt;
    return it->second;
  }
  bool has(std::string_view name) const { return lengths_.find(name) != lengths_.end(); }

 private:
  std::map<std::string, float, std::less<>> lengths_;
};

}  // namespace engine
