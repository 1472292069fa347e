#include <algorithm>
#include <string>
#include <utility>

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

namespace {
// Game seconds from the riders' release to the close button, and from the
// drop-off's start to the level's completion.
constexpr float kBoardingWait = 10;
constexpr float kDropOffWait = 9;
}  // namespace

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
  if (DoorOpenCounter == 1) co_await boarding();
  if (DoorOpenCounter == 2) {
    if (MainMenu::levelNo == 6) {
      co_await boarding();
    } else {
      co_await dropOff();
    }
  }
  // Only level 6 has a third opening (its finish); past a level's last
  // opening the door does nothing more, so the drop-off and its reward come once.
  if (DoorOpenCounter == 3 && MainMenu::levelNo == 6) co_await dropOff();
}

// The stop's riders get on; the close button comes once its wait is over.
engine::Routine GameManager::boarding() {
  PassengerGroup riders = PassenegrMovement::Instance->release();
  startRoutine("DoorWait", doorWait(std::move(riders), kBoardingWait, Doing::Boarding));
  co_await engine::wait(kBoardingWait);
  if (DoorWait.valid()) DoorWait->setActive(false);
  DoorCloseBtn->setActive(true);
}

engine::Routine GameManager::dropOff() {
  PassengerGroup riders = PassengerDropControl::Instance->release();
  startRoutine("DoorWait", doorWait(std::move(riders), kDropOffWait, Doing::Leaving));
  co_await engine::wait(1);
  DoorCloseBtn->setActive(false);
  co_await engine::wait(4);
  FinisLine::Instance->FinishLineParticles->setActive(true);
  co_await engine::wait(4);
  if (DoorWait.valid()) DoorWait->setActive(false);
  LevelComplete();
}

// Shown until the sequence that started it hides it, or the level is lost:
// the count changes as riders step in through the door (or out of it), as
// the HUD's count of riders aboard does, and the fill tells how much of the
// wait is over, so an open door never looks like a hung game.
engine::Routine GameManager::doorWait(PassengerGroup riders, float seconds, Doing doing) {
  if (!DoorWait.valid()) co_return;
  DoorWait->setActive(true);
  int shown = -1;
  for (float gone = 0; DoorWait.valid() && DoorWait->activeSelf();
       gone += engine::gameClock().deltaTime()) {
    if (fail) {
      DoorWait->setActive(false);
      co_return;
    }
    const int aboard = aboardOf({&riders});
    const int done = doing == Doing::Boarding ? aboard : int(riders.size()) - aboard;
    if (done != shown && RiderCount.valid()) {
      RiderCount->text = std::string(doing == Doing::Boarding ? "Boarding " : "Leaving ") +
                         std::to_string(done) + "/" + std::to_string(riders.size());
      shown = done;
    }
    if (DoorWaitFill.valid()) DoorWaitFill->setFill(std::min(gone / seconds, 1.0f));
    co_await engine::nextFrame();
  }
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
