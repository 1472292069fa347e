#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/reflection.h"

namespace engine {

// A UI text label.
class Text : public Component {
  ENGINE_COMPONENT(Text)
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  float size = 24;                   // in the canvas's reference pixels
  std::string alignment = "center";  // "left", "center" or "right", in the element's rectangle
  bool wrap = false;                 // breaks lines at the rectangle's width
  bool bold = false;
};

}  // namespace engine
