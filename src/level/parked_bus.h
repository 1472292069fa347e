#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/components/box_collider.h"
#include "engine/components/rigidbody.h"
#include "engine/object.h"

namespace game {

// The player's bus shown standing at a place once its run is over, for a
// view that wants it in the picture: switched on, held still with its
// engine off, deaf to the horn and the indicators, and met by nothing, so
// that it drives, sounds and counts for nothing there. Letting it go puts
// back what parking it changed, the bus switched off again if it was.
class ParkedBus {
 public:
  void park(engine::GameObject& bus, const engine::GameObject& place);
  void release();

 private:
  engine::Ref<engine::GameObject> bus_;
  bool wasActive_ = false;
  int constraints_ = engine::Rigidbody::kFreezeNone;
  bool engineRunning_ = true;
  bool controllable_ = true;
  bool colliderOn_ = true;
  // The bus's own rules and its horn, held while it stands.
  std::vector<engine::Ref<engine::Behaviour>> held_;
};

}  // namespace game
