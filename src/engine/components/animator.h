#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/reflection.h"

namespace engine {

// An animation controller: the state last played and the parameters that the
// game sets. The clips themselves are the scene's.
class Animator : public Component {
  ENGINE_COMPONENT(Animator)
 public:
  bool enabled = true;
  std::string state;      // last state played (or the entry state from the scene)
  std::string lastState;  // the one before it
  int plays = 0;

  void play(std::string_view name);
  void setBool(std::string_view name, bool value);
  void setInt(std::string_view name, int value);
  bool getBool(std::string_view name) const;
  int getInt(std::string_view name) const;
  // The parameter's value for scripts: bool or int, none when never set.
  Value param(std::string_view name) const;

 private:
  std::vector<std::pair<std::string, bool>> bools_;
  std::vector<std::pair<std::string, int>> ints_;
};

}  // namespace engine
