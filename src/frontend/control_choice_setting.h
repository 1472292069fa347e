#pragma once

#include "engine/behaviour.h"
#include "engine/components/image.h"
#include "engine/math.h"
#include "engine/reflection.h"

namespace game {

// The settings panel's choice of driving controls: the button of the one a
// level will start with wears the chosen face, the other the plain one. It
// reads the choice again after every button press, whichever button made it.
class ControlChoiceSetting : public engine::Behaviour {
  ENGINE_COMPONENT(ControlChoiceSetting)
 public:
  engine::Ref<engine::Image> arrows;
  engine::Ref<engine::Image> wheel;
  engine::Color chosenColor{0.22f, 0.74f, 0.35f, 1};
  engine::Color otherColor{0.55f, 0.58f, 0.64f, 1};

  void onEnable() override;
  void update() override;

 private:
  void show();
  std::uint64_t pressesSeen_ = 0;
};

}  // namespace game
