#pragma once

#include "engine/binding.h"
#include "engine/component.h"
#include "engine/reflection.h"

namespace engine {

// A UI button; a press calls its handler with its command string.
class Button : public Component {
  ENGINE_COMPONENT(Button)
 public:
  bool interactable = true;
  Binding onClick;

  // A player can press it only while it is shown and interactable.
  bool pressable() const;
  // Presses it as a player would; false when a player could not have.
  bool press();
};

}  // namespace engine
