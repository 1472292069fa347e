#pragma once

#include <string>

#include "engine/binding.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/reflection.h"

namespace engine {

// A UI button; a press calls its handler with its command string.
class Button : public Component {
  ENGINE_COMPONENT(Button)
 public:
  bool interactable = true;
  Binding onClick;
  std::string shortcut;  // a key that presses it while it is the topmost one shown with that key
  // How it looks: the image's colour times the tint of its state.
  Color hoverTint{0.92f, 0.92f, 0.92f, 1};
  Color pressedTint{0.75f, 0.75f, 0.75f, 1};
  Color disabledTint{0.6f, 0.6f, 0.6f, 0.6f};

  // Its state this frame, set by the UI's pointer handling; not scene data.
  bool hovered = false;
  bool held = false;

  // A player can press it only while it is shown and interactable.
  bool pressable() const;
  // Presses it as a player would; false when a player could not have.
  bool press();
};

}  // namespace engine
