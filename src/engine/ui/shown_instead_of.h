#pragma once

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/reflection.h"

namespace engine {

class GameObject;

// Marks an element that only ever shows while another is hidden (a stop's
// door button in place of the driving controls): the game keeps the two
// apart in time, so a canvas growing with its size factor lets them share
// room, as they never meet on the screen.
class ShownInsteadOf : public Component {
  ENGINE_COMPONENT(ShownInsteadOf)
 public:
  // The element, or the holder of the elements, it stands in for.
  Ref<GameObject> other{"ShownInsteadOf.other"};
};

}  // namespace engine
