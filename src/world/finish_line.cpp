/*
 * Parks and freezes the bus at the finish, switches to the finish camera in slow motion, then
 * splits by level. Levels 1, 2 and 8 show the particles and complete by themselves; the other
 * levels up to 10 open the drop-off panel and door button and swap the riding passengers for the
 * dropped ones.
 */
#include "world/finish_line.h"

#include "engine/components/camera.h"
#include "engine/components/rigidbody.h"
#include "engine/runtime.h"
#include "frontend/main_menu.h"
#include "level/game_manager.h"
#include "packages/vehicle/dashboard.h"
#include "packages/vehicle/vehicle.h"
#include "world/collision_controls.h"

namespace game {

const engine::ClassInfo& FinisLine::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<FinisLine, engine::Behaviour>("FinisLine")
          .field("FinishLineParticles", &FinisLine::FinishLineParticles, engine::kRequired)
          .field("FinishBusPosition", &FinisLine::FinishBusPosition, engine::kRequired)
          .staticField("Instance", &FinisLine::Instance)
          .build();
  return info;
}

void FinisLine::onTriggerEnter(const engine::Collision& collision) {
  startRoutine("Finish", Finish(collision));
}

engine::Routine FinisLine::Finish(engine::Collision car) {
  if (car.other->tag() != "Player") co_return;
  vehicle::playerVehicle().placeAt(*FinishBusPosition);
  // The dashboard is looked up by its object's name, so the scene's object has to keep that name.
  engine::world().find("ZephCanvas")->component<vehicle::Dashboard>().enabled = false;
  object().child(0).setActive(false);
  CollisionControls::Instance->object().component<engine::Rigidbody>().constraints =
      engine::Rigidbody::kFreezeAll;
  vehicle::playerVehicle().child(14).setActive(false);
  GameManager::Instance->ControlBtn->setActive(false);
  // Only levels 1, 2 and 8 return to normal speed in this routine; the drop-off levels leave it
  // with time still slowed.
  engine::gameClock().setTimeScale(0.2f);
  CollisionControls::Instance->FinshCam->setActive(true);
  GameManager::Instance->BgMusic->stop();
  GameManager::Instance->drivingCamera().enabled = false;
  co_await engine::nextFrame();

  const int n = MainMenu::levelNo;
  // These are the levels whose first stop boards nobody, so there is nobody to drop.
  if (n == 1 || n == 2 || n == 8) {
    co_await engine::wait(1);
    engine::gameClock().setTimeScale(1);
    FinishLineParticles->setActive(true);
    co_await engine::wait(4);
    GameManager::Instance->LevelComplete();
    co_return;
  }
  if (n < 3 || n > 10) co_return;
  // The drop-off levels: the door sequence takes over from here.
  GameManager::Instance->drivingCamera().enabled = false;
  GameManager::Instance->DropPanel->setActive(true);
  GameManager::Instance->DoorOpenBtn->setActive(true);
  CollisionControls& controls = *CollisionControls::Instance;
  // The groups match those the stops put aboard: Passenger1 for 3, 4 and 9, PassengeRL5 for 5, 7
  // and 10, and both for 6, which has a second stop.
  if (n == 3 || n == 4 || n == 9) {
    controls.Passenger1->setActive(false);
    controls.DropPassenger1->setActive(true);
  } else if (n == 5 || n == 7 || n == 10) {
    controls.PassengeRL5->setActive(false);
    controls.DropPassengerL5->setActive(true);
  } else if (n == 6) {
    controls.Passenger1->setActive(false);
    controls.PassengeRL5->setActive(false);
    controls.DropPassenger1->setActive(true);
    controls.DropPassengerL5->setActive(true);
  }
}

}  // namespace game
