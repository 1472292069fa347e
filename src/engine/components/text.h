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
  float size = 24;
};

}  // namespace engine
