#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The player's own keys: each binding says which keyboard key stands for a
// key the game listens to (its "logical" key, the name the game's code and
// scenes use: "Up", "H", "C"). A key the player moved away from its place no
// longer does what it did; keys with no binding at all act as themselves. The
// back key (Escape) is never translated: every screen answers it.
class KeyMap {
 public:
  struct Binding {
    std::string logical;
    std::string physical;
  };

  // Replaces every binding; a later binding of the same physical key wins.
  void set(std::vector<Binding> bindings);
  void clear() { set({}); }
  const std::vector<Binding>& bindings() const { return bindings_; }

  // The key the game sees for a keyboard key; empty when it stands for nothing.
  std::string_view translate(std::string_view physical) const;
  // The keyboard key that stands for a logical key now (itself when unbound).
  std::string_view keyFor(std::string_view logical) const;
  // Changes with every set, so that what shows a key redraws only then.
  unsigned version() const { return version_; }

 private:
  std::vector<Binding> bindings_;
  unsigned version_ = 0;
};

// The key every screen answers as "back": a phone's back button sends it too.
inline bool isBackKey(std::string_view key) {
  return key == "Escape" || key == "AC Back";
}

}  // namespace engine
