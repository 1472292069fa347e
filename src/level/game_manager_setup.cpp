/*
 * Sets the scene up for the chosen level in one pass of start: the driving controls go off,
 * levelSteps switches on what that level needs, and the saved settings are applied. Levels 3 to 10
 * get the bus at once through busHandOver. Level 2 parks it and leaves the rest to Cutsceneview2,
 * which stands down if skipped is set; level 1 hands nothing over here. Afterwards update only
 * drains the timer bar, while drivingCamera serves the methods that change views.
 */
#include "engine/components/camera.h"
#include "engine/runtime.h"
#include "frontend/main_menu.h"
#include "level/children_get.h"
#include "level/game_manager.h"
#include "packages/vehicle/controls.h"
#include "packages/vehicle/dashboard.h"
#include "state/graphics_settings.h"
#include "state/keys.h"

namespace game {

void GameManager::start() {
  // Set before levelSteps, since the Checkpost routine started there for level 3 reaches the
  // camera through Instance.
  Instance = engine::refTo(*this);
  engine::gameClock().setTargetFrameRate(0);
  // The player's graphics settings, as they were when the level began.
  state::applyGraphics(engine::Runtime::get());
  // These go off before levelSteps runs: busHandOver turns both on for levels 3 to 10, and the
  // reverse order would undo that.
  vehicle::dashboard().enabled = false;
  ControlBtn->setActive(false);
  // Fills are held within 0..1, so this leaves the bar full whatever the scene says.
  Timerbar->setFill(300);
  levelSteps(MainMenu::levelNo);
  // Night mode: every level at night (the day's levels as they are otherwise).
  if (MainMenu::nightMode == 1 && MainMenu::levelNo >= 1 && MainMenu::levelNo <= 10) nightLook();
  engine::gameClock().setTimeScale(1);
  Instance = engine::refTo(*this);

  engine::Store& store = engine::store();
  // 0 and 1 are the values Arrows and Steering store; any other value leaves controllerType as it
  // was.
  if (store.getInt(state::keys::control) == 0)
    vehicle::Controls::controllerType = vehicle::Controls::kTouchArrows;
  if (store.getInt(state::keys::control) == 1)
    vehicle::Controls::controllerType = vehicle::Controls::kSteeringWheel;

  engine::ads().request(engine::AdRequest::HideAll);
  engine::ads().request(engine::AdRequest::ShowTopLeft);
  // The last level has no next level to offer.
  if (GameObject* b = nextButton.tryGet(); b && MainMenu::levelNo >= 10) b->setActive(false);
}

// A full bar empties in 1 / 0.00002 = 50,000 frames, about 14 minutes at 60 frames a second and
// sooner at a higher rate.
void GameManager::update() {
  // Counts frames, not seconds, and goes on while time is stopped.
  Timerbar->setFill(Timerbar->fill() - 0.00002f);
}

engine::Camera& GameManager::drivingCamera() {
  return GameZephCamera->component<engine::Camera>();
}

// ParkingPlayerPos is indexed from 0, so level 7 takes entry 6; levelNo must be at least 1 and the
// list must reach that far.
void GameManager::busHandOver() {
  drivingCamera().enabled = true;
  Bus1->setActive(true);
  Bus1->placeAt(*ParkingPlayerPos[MainMenu::levelNo - 1]);
  vehicle::dashboard().enabled = true;
  ControlBtn->setActive(true);
}

// Assigns fixed values, so a second call changes nothing: levels 5, 8 and 10 call it themselves,
// and night mode calls it again after them.
void GameManager::nightLook() {
  DirectionalLight->intensity = 0.5f;
  engine::world().sky = NightSkyBox;
  engine::world().ambient = engine::Color{0, 0, 0, 1};
}

void GameManager::levelSteps(int level) {
  switch (level) {
    case 1:
      PortObjects->setActive(true);
      EnviromentShip->setActive(false);
      SkipView->setActive(true);
      break;
    case 2: {
      PortObjects->setActive(true);
      EnviromentShip->setActive(true);
      SkipView->setActive(true);
      ChildrenGet::Instance->Terrain1Data();
      // The bus is parked now, but the driving camera, dashboard and control button wait for
      // Cutsceneview2 or a skip.
      Bus1->setActive(true);
      Bus1->placeAt(*ParkingPlayerPos[1]);
      startRoutine("Cutsceneview2", Cutsceneview2());
      break;
    }
    case 3:
      SkipView->setActive(false);
      BgMusic->play();
      ChildrenGet::Instance->Terrain3Data();
      PickPassenegrs->setActive(true);
      busHandOver();
      // The driving controls are already on by now; the routine only settles the cameras five
      // seconds later.
      startRoutine("Checkpost", Checkpost());
      break;
    case 4:
      PickPassenegrs->setActive(true);
      BgMusic->play();
      Rain->setActive(true);
      ChildrenGet::Instance->Terrain3Data();
      SkipView->setActive(false);
      busHandOver();
      break;
    case 5:
      PickPassenegrs5th->setActive(true);
      BgMusic->play();
      nightLook();
      ChildrenGet::Instance->Terrain1Data();
      SkipView->setActive(false);
      busHandOver();
      Excavator->setActive(true);
      break;
    case 6:
      Rain->setActive(true);
      ChildrenGet::Instance->Terrain2Data();
      BgMusic->play();
      PickPassenegrs->setActive(true);
      SkipView->setActive(false);
      busHandOver();
      break;
    case 7:
      PickPassenegrs5th->setActive(true);
      BgMusic->play();
      ChildrenGet::Instance->Terrain3Data();
      SkipView->setActive(false);
      busHandOver();
      break;
    case 8:
      Panel8th->setActive(true);
      Rain->setActive(true);
      BgMusic->play();
      nightLook();
      SkipView->setActive(false);
      busHandOver();
      Excavator->setActive(true);
      break;
    case 9:
      Excavator->setActive(true);
      PickPassenegrs->setActive(true);
      BgMusic->play();
      ChildrenGet::Instance->Terrain2Data();
      SkipView->setActive(false);
      busHandOver();
      break;
    case 10:
      TowardsPort->setActive(true);
      BgMusic->play();
      PortObjects->setActive(true);
      ChildrenGet::Instance->Terrain1Data();
      nightLook();
      SkipView->setActive(false);
      busHandOver();
      break;
    default:
      break;  // no level: nothing of any level is switched on
  }
}

// Does the rest of busHandOver's work without placing the bus, which levelSteps did when the level
// began.
engine::Routine GameManager::Cutsceneview2() {
  co_await engine::wait(10);
  if (skipped) co_return;  // the skip has already handed the bus over
  PortToTerminal->setActive(true);
  CutSceneCamera2->setActive(false);
  drivingCamera().enabled = true;
  vehicle::dashboard().enabled = true;
  ControlBtn->setActive(true);
  BgMusic->play();
  SkipView->setActive(false);
}

engine::Routine GameManager::Checkpost() {
  co_await engine::wait(5);
  CheckpostCamera->setActive(false);
  Instance->drivingCamera().enabled = true;
}

}  // namespace game
