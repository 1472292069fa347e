#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/components/audio_source.h"
#include "engine/components/image.h"
#include "engine/components/text.h"
#include "engine/math.h"
#include "engine/reflection.h"

namespace game {

// The settings panel's map switch (on its button): shows whether levels show
// the small map, and each press turns it the other way and keeps it at once.
class MapShownSetting : public engine::Behaviour {
  ENGINE_COMPONENT(MapShownSetting)
 public:
  engine::Ref<engine::Text> label;
  std::string shownText = "On";
  std::string hiddenText = "Off";
  // The button's face either way, so the switch reads at a glance.
  engine::Color shownColor{0.22f, 0.74f, 0.35f, 1};
  engine::Color hiddenColor{0.55f, 0.58f, 0.64f, 1};
  engine::Ref<engine::AudioSource> tap;

  void start() override;
  void Toggle();

 private:
  void show(bool shown);
};

}  // namespace game
