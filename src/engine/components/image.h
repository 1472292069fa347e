#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/reflection.h"

namespace engine {

// A UI image; gauges show a part of it by their fill amount.
class Image : public Component {
  ENGINE_COMPONENT(Image)
 public:
  Color color;
  std::string sprite;

  float fill() const { return fill_; }
  // Always kept within 0..1, as a gauge can show no more than all of itself.
  void setFill(float f);

 private:
  float fill_ = 1;
};

}  // namespace engine
