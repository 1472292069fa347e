#pragma once

#include <string>

#include "engine/behaviour.h"

namespace engine {

// A text that names keys (see keyPrompt): "{Return}" reads "Return" after a
// key was pressed and "A" after a pad's button, and follows the player's
// bindings. It is on the object whose Text it writes, and rewrites it only
// when the device or the bindings change.
class KeyHint : public Behaviour {
  ENGINE_COMPONENT(KeyHint)
 public:
  std::string prompt;

  void start() override;
  void update() override;

 private:
  void show();
  bool pad_ = false;
  unsigned bindings_ = 0;
};

}  // namespace engine
