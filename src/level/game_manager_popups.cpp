#include "engine/components/camera.h"
#include "engine/runtime.h"
#include "level/game_manager.h"
#include "packages/vehicle/controls.h"
#include "packages/vehicle/vehicle.h"
#include "state/keys.h"
#include "world/collision_controls.h"

namespace game {

void GameManager::closed() {
  vehicle::playerVehicle().child(4).setActive(true);
}

void GameManager::Gotit() {
  engine::gameClock().setTimeScale(1);
  PortParkingPanel->setActive(false);
  TowardsPort->setActive(false);
  closed();
}

void GameManager::Gotitlevel2() {
  engine::gameClock().setTimeScale(1);
  PortToTerminal->setActive(false);
  closed();
}

void GameManager::Gotitlevel3() {
  engine::gameClock().setTimeScale(1);
  PickPassenegrs->setActive(false);
  PickPassenegrs5th->setActive(false);
  Panel8th->setActive(false);
  closed();
}

void GameManager::GotitDropPanel() {
  engine::gameClock().setTimeScale(1);
  DropPanel->setActive(false);
  // From the finish view to the door view, where the drop-off goes on.
  CollisionControls::Instance->FinshCam->setActive(false);
  CollisionControls::Instance->Doorcam->setActive(true);
  closed();
}

void GameManager::GotitFuelPump() {
  engine::gameClock().setTimeScale(1);
  FuelPumpPanel->setActive(false);
  closed();
}

void GameManager::DoorPopUpBus() {
  engine::gameClock().setTimeScale(1);
  DoorPopUp->setActive(false);
  closed();
}

void GameManager::CheckPostPanelSkip() {
  engine::gameClock().setTimeScale(1);
  CheckpostPanel->setActive(false);
  closed();
}

void GameManager::Cam2() {
  GameZephCamera->component<engine::Camera>().enabled = false;
  CollisionControls::Instance->Cam2->setActive(true);
}

void GameManager::Cam1st() {
  enableDrivingCamera();
  CollisionControls::Instance->Cam2->setActive(false);
}

void GameManager::Steering() {
  engine::store().setInt(state::keys::control, 1);
  vehicle::Controls::controllerType = vehicle::Controls::kSteeringWheel;
}

void GameManager::Arrows() {
  engine::store().setInt(state::keys::control, 0);
  vehicle::Controls::controllerType = vehicle::Controls::kTouchArrows;
}

void GameManager::Dipper() {
  vehicle::playerVehicle();  // the high beam belongs to the active player vehicle
  vehicle::Controls::highBeam = true;
  startRoutine("DipperLight", DipperLight());
}

engine::Routine GameManager::DipperLight() {
  for (bool on : {false, true, false}) {
    co_await engine::wait(0.3);
    vehicle::playerVehicle();
    vehicle::Controls::highBeam = on;
  }
}

void GameManager::Skylight() {
  startRoutine("Skylight", SkylightLoop());
}

engine::Routine GameManager::SkylightLoop() {
  co_await engine::wait(6);
  SkyLigtenning->setActive(true);
  co_await engine::wait(3);
  SkyLigtenning->setActive(false);
  Skylight();
}

}  // namespace game
