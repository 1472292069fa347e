/*
 * Handles the buttons of the main menu, settings and exit dialog. A button's string picks one
 * branch, which plays the tap sound and then swaps panels, opens a link, stores a setting or
 * starts a coroutine; a string that matches nothing is ignored. The exit dialog is reached through
 * a pause with an ad, run as a coroutine.
 */
#include "engine/runtime.h"
#include "frontend/links.h"
#include "frontend/main_menu.h"
#include "packages/vehicle/controls.h"
#include "state/keys.h"

namespace game {

using engine::AdRequest;

namespace {
constexpr double kExitAdPause = 2;
}  // namespace

void MainMenu::MainMenuSelection(const std::string& value) {
  if (value == "play") {
    tap();
    mainMenuPanel->setActive(false);
    ModeSelectionPanel->setActive(true);
  } else if (value == "setting") {
    tap();
    mainMenuPanel->setActive(false);
    settingPanel->setActive(true);
  } else if (value == "backfromsetting") {
    tap();
    mainMenuPanel->setActive(true);
    settingPanel->setActive(false);
  } else if (value == "backfrommodeselection") {
    tap();
    mainMenuPanel->setActive(true);
    ModeSelectionPanel->setActive(false);
  } else if (value == "backfromlevel") {
    // Going back from the levels replays the garage intro each time, without asking isStart and
    // without the ad pause that enterGarage makes.
    tap();
    BusSelectionPanel->setActive(true);
    AnimCam->setActive(true);
    restartShowTurn();
    // AnimCamGarage switches the intro camera off again after its wait; without it the camera
    // turned on above would stay on.
    startRoutine("AnimCamGarage", AnimCamGarage());
    levelSelectionPanel->setActive(false);
  } else if (value == "exit") {
    tap();
    startRoutine("ExitState", ExitState());
  } else if (value == "rateus") {
    tap();
    openLink(Link::StorePage);
  } else if (value == "more") {
    tap();
    openLink(Link::DeveloperPage);
  } else if (value == "policy") {
    tap();
    openLink(Link::PrivacyPolicy);
  } else if (value == "Steering") {
    tap();
    // The choice is written to the store and also set in the vehicle controls, so it holds at once
    // in this run as well. 1 goes with the wheel, 0 with the arrows.
    engine::store().setInt(state::keys::control, 1);
    vehicle::Controls::controllerType = vehicle::Controls::kSteeringWheel;
  } else if (value == "Arrows") {
    tap();
    engine::store().setInt(state::keys::control, 0);
    vehicle::Controls::controllerType = vehicle::Controls::kTouchArrows;
  }
}

// The value names the button that was showing, not the state wanted: "musicon" mutes, sets SoundNo
// to 1 and brings up the off button. start reads the same switch, so 1 must keep meaning muted.
void MainMenu::JustMusic(const std::string& value) {
  if (value == "musicon") {
    SoundNo = 1;
    musicSource->setActive(false);
    musicOn->setActive(false);
    musicOff->setActive(true);
  } else if (value == "musicoff") {
    SoundNo = 0;
    musicSource->setActive(true);
    musicOn->setActive(true);
    musicOff->setActive(false);
  }
}

void MainMenu::updatevolume(float volume) {
  // update copies this to the music on the next frame.
  musicVolume_ = volume;
  engine::store().setFloat(state::keys::volume, volume);
}

void MainMenu::Sound(const std::string&) {
  // The scene's sound element is bound here; the music switch is JustMusic.
}

void MainMenu::ExitSelection(const std::string& value) {
  if (value == "yes") {
    tap();
    engine::app().quit();
  } else if (value == "no") {
    tap();
    exitPanel->setActive(false);
    mainMenuPanel->setActive(true);
    engine::ads().request(AdRequest::HideAll);
    engine::ads().request(AdRequest::ShowTopRight);
  }
}

engine::Routine MainMenu::ExitState() {
  // With the main panel off, update's back-key branch cannot open the exit dialog during the
  // pause.
  mainMenuPanel->setActive(false);
  adsLoadingPanel->setActive(true);
  engine::ads().request(AdRequest::HideAll);
  co_await engine::wait(kExitAdPause);
  adsLoadingPanel->setActive(false);
  exitPanel->setActive(true);
  engine::ads().request(AdRequest::FullScreen);
  engine::ads().request(AdRequest::ShowBottomLeft);
}

// The link numbers run one ahead here, because the mode panel uses CrossPromo1.
void MainMenu::LevelsAdd1() {
  tap();
  openLink(Link::CrossPromo2);
}

void MainMenu::LevelsAdd2() {
  tap();
  openLink(Link::CrossPromo3);
}

void MainMenu::LevelsAdd3() {
  tap();
  openLink(Link::CrossPromo4);
}

void MainMenu::InhouseAdd1() {
  tap();
  openLink(Link::CrossPromo5);
}

void MainMenu::InhouseAdd2() {
  tap();
  openLink(Link::CrossPromo6);
}

}  // namespace game
