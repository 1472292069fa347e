#include "world/collision_controls.h"

namespace game {

// The trigger table: each row of the bus's trigger handling, by the tag of
// the trigger's object.
void CollisionControls::onTriggerEnter(const engine::Collision& collision) {
  startRoutine("Trigger", Trigger(collision));
}

engine::Routine CollisionControls::Trigger(engine::Collision) {
  co_return;
}

engine::Routine CollisionControls::BarrierDelay() {
  co_return;
}

}  // namespace game
