#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/object.h"

namespace game {

// An event at a moment of an object's animation clip: after `time` seconds of
// game time from the clip's start it calls `method` on the behaviours of
// `target`. It belongs to the animated object, so hiding that object (ending
// its animation) means the event never comes.
class ClipEvent : public engine::Behaviour {
  ENGINE_COMPONENT(ClipEvent)
 public:
  float time = 0;
  engine::Ref<engine::GameObject> target;
  std::string method;

  void start() override;

 private:
  engine::Routine play();
};

}  // namespace game
