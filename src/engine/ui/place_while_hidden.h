#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {

// Moves an element to another offset while another element is hidden, and
// back when it shows: a clock centred in its frame while the distance beside
// it is not up, a count centred under the clock while the gauge beside it is
// away. The element's own offset is the one while the other shows.
class PlaceWhileHidden : public Behaviour {
  ENGINE_COMPONENT(PlaceWhileHidden)
 public:
  Ref<GameObject> other{"PlaceWhileHidden.other"};
  Vec2 offset;  // while other is hidden

  void start() override;
  // Late, once the frame's behaviours have shown or hidden the other.
  void lateUpdate() override;

 private:
  Vec2 shown_;
  bool started_ = false;
};

}  // namespace engine
