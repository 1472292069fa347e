#include "engine/components/animator.h"
#include "engine/components/audio_source.h"
#include "engine/components/camera.h"
#include "engine/components/rigidbody.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "frontend/main_menu.h"
#include "level/game_manager.h"
#include "packages/vehicle/dashboard.h"
#include "world/collision_controls.h"
#include "world/finish_line.h"
#include "world/passenger_groups.h"

namespace game {

void GameManager::DoorOpen() {
  engine::gameClock().setTimeScale(1);  // the finish leaves it slow
  DoorSound->component<engine::AudioSource>().play();
  ++DoorOpenCounter;
  DoorOpenBtn->setActive(false);
  engine::Log::get().info("DoorOpenCounter" + std::to_string(DoorOpenCounter));
  engine::Animator& door = CollisionControls::Instance->Door->component<engine::Animator>();
  door.enabled = true;
  door.play("DoorOpen");
  startRoutine("passengerDelay", passengerDelay());
}

engine::Routine GameManager::passengerDelay() {
  co_await engine::wait(1.5);
  // The counter is read afresh at each test: another opening may have come.
  if (DoorOpenCounter == 1) {
    PassenegrMovement::Instance->Activation();
    co_await engine::wait(10);
    DoorCloseBtn->setActive(true);
  }
  if (DoorOpenCounter == 2) {
    if (MainMenu::levelNo == 6) {
      PassenegrMovement::Instance->Activation();
      co_await engine::wait(10);
      DoorCloseBtn->setActive(true);
    } else {
      co_await dropOff();
    }
  }
  // Only level 6 has a third opening (its finish); past a level's last
  // opening the door does nothing more, so the drop-off and its reward come once.
  if (DoorOpenCounter == 3 && MainMenu::levelNo == 6) co_await dropOff();
}

engine::Routine GameManager::dropOff() {
  PassengerDropControl::Instance->DropPassengerActivation();
  co_await engine::wait(1);
  DoorCloseBtn->setActive(false);
  co_await engine::wait(4);
  FinisLine::Instance->FinishLineParticles->setActive(true);
  co_await engine::wait(4);
  LevelComplete();
}

void GameManager::DoorClose() {
  CollisionControls::Instance->Doorcam->component<engine::Animator>().play("Return");
  DoorSound->component<engine::AudioSource>().play();
  engine::gameClock().setTimeScale(1);
  const int n = MainMenu::levelNo;
  // The levels with stops were frozen by the stop; the others keep theirs.
  if (n >= 3 && n <= 10 && n != 8)
    CollisionControls::Instance->object().component<engine::Rigidbody>().constraints =
        engine::Rigidbody::kFreezeNone;
  vehicle::dashboard().enabled = true;
  ControlBtn->setActive(true);
  DoorCloseBtn->setActive(false);
  CollisionControls::Instance->Door->component<engine::Animator>().play("DoorClose");
  startRoutine("CameraClose", CameraClose());
}

engine::Routine GameManager::CameraClose() {
  co_await engine::wait(2.5);
  CollisionControls::Instance->Doorcam->setActive(false);
  drivingCamera().enabled = true;
}

}  // namespace game
