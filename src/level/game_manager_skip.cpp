/*
 * Cuts short the opening scenes of levels 1 and 2 and puts the player straight into the drive.
 * Skip picks the routine by level, and each routine starts the music, opens the level's first
 * message, swaps the cutscene camera for the driving one and gives the controls back.
 */
#include "engine/components/camera.h"
#include "engine/runtime.h"
#include "frontend/main_menu.h"
#include "level/game_manager.h"
#include "packages/vehicle/dashboard.h"
#include "packages/vehicle/vehicle.h"
#include "world/cut_scene_controller.h"

namespace game {

void GameManager::Skip() {
  engine::gameClock().setTimeScale(1);
  if (MainMenu::levelNo == 1) startRoutine("ShipmovementSkip1", ShipmovementSkip1());
  if (MainMenu::levelNo == 2) startRoutine("Cutsceneview2Skip", Cutsceneview2Skip());
  // Cutsceneview2 tests this when its 10 seconds are up; without it, PortToTerminal would open a
  // second time during the drive.
  skipped = true;
}

engine::Routine GameManager::ShipmovementSkip1() {
  BgMusic->play();
  EnviromentShip->setActive(true);  // the docked ship instead of the animated one
  co_await engine::nextFrame();
  PortParkingPanel->setActive(true);
  Bus1->setActive(true);
  SkipView->setActive(false);
  CutSceneController& cut = *CutSceneController::Instance;
  cut.ShipRamp->setActive(true);
  cut.CutSceneCamera->setActive(false);
  drivingCamera().enabled = true;
  // Level 1 gives the bus no place in levelSteps, so it is put at its starting point here.
  vehicle::playerVehicle().placeAt(*cut.L1);
  vehicle::dashboard().enabled = true;
  ControlBtn->setActive(true);
  // Hiding the animated ship ends its animation: its end event never comes.
  cut.ship->setActive(false);
}

engine::Routine GameManager::Cutsceneview2Skip() {
  co_await engine::nextFrame();
  BgMusic->play();
  PortToTerminal->setActive(true);
  CutSceneCamera2->setActive(false);
  drivingCamera().enabled = true;
  vehicle::dashboard().enabled = true;
  ControlBtn->setActive(true);
  SkipView->setActive(false);
}

}  // namespace game
