/*
 * Turns a contact with terrain into a failed level: the player's controls go first, then the blast
 * and slow motion, then smoke, and LevelFailed last.
 */
#include "engine/runtime.h"
#include "level/game_manager.h"
#include "packages/vehicle/dashboard.h"
#include "packages/vehicle/vehicle.h"
#include "world/collision_controls.h"

namespace game {

void CollisionControls::onContactEnter(const engine::Collision& collision) {
  // Every contact starts its own run; only terrain makes it a crash.
  startRoutine("Crash", Crash(collision));
}

engine::Routine CollisionControls::Crash(engine::Collision cube) {
  if (cube.other->tag() != "Terrain") co_return;
  vehicle::playerVehicle().child(14).setActive(false);
  vehicle::dashboard().enabled = false;
  GameManager::Instance->ControlBtn->setActive(false);
  Blast->setActive(true);
  GameManager::Instance->BusBlast->play();
  GameManager::Instance->CheeringSound->play();
  Body->material = Texture;
  engine::gameClock().setTimeScale(0.3f);
  // The two waits add up: smoke comes 0.4 after the blast and the level fails 0.6 later, 1.0 in
  // all.
  co_await engine::wait(0.4);
  Smoke->setActive(true);
  co_await engine::wait(0.6);
  GameManager::Instance->LevelFailed();
}

}  // namespace game
