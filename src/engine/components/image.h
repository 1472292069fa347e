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
  std::string sprite;  // a drawn icon by name (see the renderer's icon list), or none
  // "rect", "rounded" (corners of radius reference pixels) or "circle".
  std::string shape = "rect";
  float radius = 12;
  // How a fill below 1 shows: "none" (it does not), "horizontal" (from the
  // left), "vertical" (from the bottom) or "radial" (clockwise from the top).
  std::string fillMethod = "none";
  // False lets a press through to what lies under it: a note laid over the
  // screen that must not take the clicks meant for the game.
  bool takesPresses = true;

  float fill() const { return fill_; }
  // Always kept within 0..1, as a gauge can show no more than all of itself.
  void setFill(float f);

 private:
  float fill_ = 1;
};

}  // namespace engine
