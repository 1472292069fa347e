#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui/ui_layout.h"

namespace engine {

class Input;
class World;

// Turns pointers and keys into presses of the UI, as a player's fingers and
// mouse would: a button is clicked when the pointer goes down and up on it,
// a slider follows a pointer that went down on it, and a held element (the
// on-screen pedal, say) stays held while its pointer is down. Each pointer
// does this on its own, so several fingers work at once.
class UiEvents {
 public:
  void process(World& world, const Input& input, Vec2 screen);
  const UiLayout& layout() const { return layout_; }
  // Rebuilds the layout for the world as it is now (for hit tests between frames).
  const UiLayout& relayout(const World& world, Vec2 screen);
  // True while a pointer that went down on this object (or inside it) is
  // down; at, when given, gets where that pointer is now.
  bool held(const GameObject& object, Vec2* at = nullptr) const;

 private:
  struct Capture {
    int pointer = 0;
    Ref<GameObject> object;  // what the pointer went down on: a button, a slider or a plain element
    Vec2 at;                 // where the pointer is this frame
  };
  void pressKeyShortcuts(const Input& input);

  UiLayout layout_;
  std::vector<Capture> captures_;
  Ref<GameObject> hovered_;
};

}  // namespace engine
