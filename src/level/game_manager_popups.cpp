#include "engine/components/camera.h"
#include "engine/runtime.h"
#include "level/game_manager.h"
#include "packages/vehicle/controls.h"
#include "packages/vehicle/vehicle.h"
#include "state/keys.h"
#include "world/collision_controls.h"

namespace game {

// Every pop-up closer starts so: normal speed, then its panels hidden in order.
void GameManager::hidePopUps(std::initializer_list<Ref<GameObject>> panels) {
  engine::gameClock().setTimeScale(1);
  for (const Ref<GameObject>& panel : panels) panel->setActive(false);
}

// The child is picked by position, so reordering the vehicle's children changes what this switches
// on.
void GameManager::closed() {
  vehicle::playerVehicle().child(4).setActive(true);
}

void GameManager::Gotit() {
  hidePopUps({PortParkingPanel, TowardsPort});
  closed();
}

void GameManager::Gotitlevel2() {
  hidePopUps({PortToTerminal});
  closed();
}

void GameManager::Gotitlevel3() {
  // One closer serves several levels: levelSteps opens PickPassenegrs in 3, 4, 6 and 9,
  // PickPassenegrs5th in 5 and 7, and Panel8th in 8.
  hidePopUps({PickPassenegrs, PickPassenegrs5th, Panel8th});
  closed();
}

void GameManager::GotitDropPanel() {
  hidePopUps({DropPanel});
  // From the finish view to the door view, where the drop-off goes on.
  CollisionControls::Instance->FinshCam->setActive(false);
  CollisionControls::Instance->Doorcam->setActive(true);
  closed();
}

void GameManager::GotitFuelPump() {
  hidePopUps({FuelPumpPanel});
  closed();
}

void GameManager::DoorPopUpBus() {
  hidePopUps({DoorPopUp});
  closed();
}

void GameManager::CheckPostPanelSkip() {
  hidePopUps({CheckpostPanel});
  closed();
}

// Camera 2 steps through the views from the bus's front: the second view
// first, then, pressed again, the driver's seat, and back.
void GameManager::Cam2() {
  drivingCamera().enabled = false;
  CollisionControls& bus = *CollisionControls::Instance;
  GameObject* cab = bus.CabCam.tryGet();
  const bool toCab = cab && bus.Cam2->activeSelf() && !cab->activeSelf();
  if (cab) cab->setActive(toCab);
  bus.Cam2->setActive(!toCab);
}

void GameManager::Cam1st() {
  drivingCamera().enabled = true;
  CollisionControls::Instance->Cam2->setActive(false);
  if (GameObject* cab = CollisionControls::Instance->CabCam.tryGet()) cab->setActive(false);
}

void GameManager::Steering() {
  // The stored number is what start() reads in the next scene; the static below changes the drive
  // now.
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
  // With the beam lit by Dipper, this gives off at 0.3, on at 0.6 and off at 0.9 seconds: two
  // flashes, ending dark.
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
  // Each round starts the next, so the object is off for 6 seconds and on for 3 until the routines
  // end.
  Skylight();
}

}  // namespace game
