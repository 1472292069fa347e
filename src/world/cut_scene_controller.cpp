#include "world/cut_scene_controller.h"

#include "engine/components/camera.h"
#include "level/game_manager.h"
#include "packages/vehicle/dashboard.h"
#include "packages/vehicle/vehicle.h"

namespace game {

const engine::ClassInfo& CutSceneController::staticClass() {
  using C = CutSceneController;
  static const engine::ClassInfo info =
      engine::ClassBuilder<C, engine::Behaviour>("CutSceneController")
          .staticField("Instance", &C::Instance)
          .field("anim", &C::anim, engine::kRequired)
          .field("ship", &C::ship, engine::kRequired)
          .field("L1", &C::L1, engine::kRequired)
          .field("CutSceneCamera", &C::CutSceneCamera, engine::kRequired)
          .field("ShipRamp", &C::ShipRamp, engine::kRequired)
          .method("ShipControls", &C::ShipControls)
          .build();
  return info;
}

void CutSceneController::ShipControls() {
  anim->enabled = false;  // the ship stays where the animation left it
  // Moored, the ship lists a little to its side: a turn about its own
  // length, whichever way the harbour has it lie.
  ship->setRotation(ship->rotation() * engine::Quat::fromEulerDegrees({0, 0, -3}));
  startRoutine("Shipmovement", Shipmovement());
}

engine::Routine CutSceneController::Shipmovement() {
  co_await engine::wait(1.4);
  GameManager& level = *GameManager::Instance;
  level.PortParkingPanel->setActive(true);
  ship->child(1).setActive(false);
  level.SkipView->setActive(false);
  ShipRamp->setActive(true);
  level.BgMusic->play();
  CutSceneCamera->setActive(false);
  level.Bus1->setActive(true);
  level.drivingCamera().enabled = true;
  vehicle::playerVehicle().placeAt(*L1);
  vehicle::dashboard().enabled = true;
  level.ControlBtn->setActive(true);
}

}  // namespace game
