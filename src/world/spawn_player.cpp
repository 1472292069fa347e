/*
 * Moves the player's vehicle to the start pose of the current level, 1.2 after start(), through a
 * delayed call that names Spawn by string.
 */
#include "world/spawn_player.h"

#include "frontend/main_menu.h"
#include "packages/vehicle/vehicle.h"

namespace game {

const engine::ClassInfo& SpawnPlayer::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<SpawnPlayer, engine::Behaviour>("SpawnPlayer")
          .staticField("Instance", &SpawnPlayer::Instance)
          .field("ParkingPlayerPos", &SpawnPlayer::ParkingPlayerPos)
          .method("Spawn", &SpawnPlayer::Spawn)
          .build();
  return info;
}

void SpawnPlayer::start() {
  Instance = engine::refTo(*this);
  invoke("Spawn", 1.2);
}

void SpawnPlayer::Spawn() {
  if (ParkingPlayerPos.empty()) return;
  engine::GameObject& vehicle = vehicle::playerVehicle();
  // Levels count from 1 and the list from 0: level 3 uses entry 2. A list that is not empty needs
  // an entry for the level being played.
  vehicle.placeAt(*ParkingPlayerPos[MainMenu::levelNo - 1]);
}

}  // namespace game
