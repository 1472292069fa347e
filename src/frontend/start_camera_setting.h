#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/components/audio_source.h"
#include "engine/components/text.h"
#include "engine/list.h"
#include "engine/reflection.h"

namespace game {

// The settings panel's start-view button (on its object): says which view a
// level starts in, and each press moves on to the next one and keeps it at
// once.
class StartCameraSetting : public engine::Behaviour {
  ENGINE_COMPONENT(StartCameraSetting)
 public:
  engine::Ref<engine::Text> label;
  // The views' names, in the order of the stored values (0 the driving view).
  engine::List<std::string> views;
  engine::Ref<engine::AudioSource> tap;

  void start() override;
  void Next();

 private:
  void show(int view);
};

}  // namespace game
