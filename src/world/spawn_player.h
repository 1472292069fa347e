#pragma once

#include "engine/behaviour.h"
#include "engine/list.h"
#include "engine/object.h"

namespace game {

// Puts the player vehicle at the level's start pose a moment after the scene
// starts.
class SpawnPlayer : public engine::Behaviour {
  ENGINE_COMPONENT(SpawnPlayer)
 public:
  static inline engine::Ref<SpawnPlayer> Instance{"SpawnPlayer.Instance"};

  engine::List<engine::Ref<engine::GameObject>> ParkingPlayerPos;

  void start() override;
  void Spawn();
};

}  // namespace game
