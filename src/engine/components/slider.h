#pragma once

#include "engine/binding.h"
#include "engine/component.h"
#include "engine/reflection.h"

namespace engine {

// A UI slider; moving it calls its handler with the new value.
class Slider : public Component {
  ENGINE_COMPONENT(Slider)
 public:
  float minValue = 0;
  float maxValue = 1;
  bool interactable = true;
  Binding onChange;

  float value() const { return value_; }
  // Sets the value without calling the handler (the scene's start value).
  void setValue(float v);
  // Moves it as a player would: clamps, and calls the handler when it changed.
  bool slide(float v);

 private:
  float value_ = 1;
};

}  // namespace engine
