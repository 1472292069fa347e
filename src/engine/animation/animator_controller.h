#pragma once

#include <string>
#include <vector>

namespace engine {

// A parameter's wanted value in a transition's condition.
struct TransitionCondition {
  std::string param;
  bool isBool = false;
  bool boolValue = false;
  int intValue = 0;
};

// A way from one state to another, taken once every condition holds (and,
// with `atEnd`, once the state's clip has played through).
struct StateTransition {
  std::string from;  // "*": from any state
  std::string to;
  std::vector<TransitionCondition> when;
  bool atEnd = false;
};

// A state and the clip it plays (none: the pose stays as it is).
struct AnimatorState {
  std::string name;
  std::string clip;
};

// The named states that animators share, with the transitions between them.
struct AnimatorController {
  std::string name;
  std::vector<AnimatorState> states;
  std::vector<StateTransition> transitions;

  const AnimatorState* state(const std::string& n) const {
    for (const AnimatorState& s : states)
      if (s.name == n) return &s;
    return nullptr;
  }
};

}  // namespace engine
