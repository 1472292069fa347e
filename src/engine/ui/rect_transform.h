#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/reflection.h"

namespace engine {

// Where a UI element sits in its parent's rectangle. Anchors and pivot are
// fractions of the parent from its top left (0 0) to its bottom right (1 1);
// size and offset are in the canvas's reference pixels, y downwards. With
// both anchors equal the element has a fixed size; apart, it stretches and
// size is added to the stretched span.
class RectTransform : public Component {
  ENGINE_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size{100, 100};
  Vec2 offset;
};

}  // namespace engine
