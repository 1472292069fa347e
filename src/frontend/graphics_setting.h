#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/components/audio_source.h"
#include "engine/components/image.h"
#include "engine/list.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflection.h"

namespace game {

// The graphics panel (on its object), opened from the settings panel: the
// picture's quality and the frame-rate cap, each kept at once and shown on
// the menu behind it at once; a level takes them as it starts. The button of
// each choice in force wears the chosen face.
class GraphicsSetting : public engine::Behaviour {
  ENGINE_COMPONENT(GraphicsSetting)
 public:
  engine::Ref<engine::GameObject> settings;            // the panel it opens from and returns to
  engine::List<engine::Ref<engine::Image>> qualities;  // low, medium, high
  engine::Ref<engine::Image> cap30;
  engine::Ref<engine::Image> cap60;
  engine::Color chosenColor{0.22f, 0.74f, 0.35f, 1};
  engine::Color otherColor{0.55f, 0.58f, 0.64f, 1};
  engine::Ref<engine::AudioSource> tap;

  void onEnable() override;
  void Open();
  void Close();
  // "low", "medium" or "high".
  void Quality(const std::string& name);
  // "30" or "60".
  void FrameRate(const std::string& fps);

 private:
  void show();
  void changed();
};

}  // namespace game
