#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/reflection.h"

namespace engine {

// The root of a screen's UI: its elements are laid out in a reference
// resolution that is scaled to the window, between fitting the width
// (match 0) and the height (match 1).
class Canvas : public Component {
  ENGINE_COMPONENT(Canvas)
 public:
  Vec2 referenceResolution{1280, 720};
  float match = 0.5f;
  int sortOrder = 0;  // higher draws on top
  // The player's size for this canvas's elements (1 as laid out): held where
  // one of them would meet another or leave the screen, and never under the
  // text floor.
  float sizeFactor = 1;
  // The size factor the last layout of the screen drew it at: sizeFactor as
  // far as it fits (scripts read it; the layout writes it).
  float shownFactor = 1;
  // Shown over the other canvases as a pop-up is (a note that goes at the
  // first press): it may lie over what they show, but a part of it that lets
  // presses through must not hide their controls.
  bool popUp = false;
};

}  // namespace engine
