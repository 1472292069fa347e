#include <string>

#include "engine/runtime.h"
#include "frontend/links.h"
#include "frontend/main_menu.h"

namespace game {

using engine::AdRequest;

namespace {
constexpr int kLevelCount = 10;
constexpr int kLevelScene = 2;
constexpr double kAdPause = 2;
constexpr double kLoadingScreenTime = 5;
}  // namespace

void MainMenu::Modeselection(const std::string& value) {
  // The choice lasts for the run: every level is played in the mode chosen.
  if (value == "Daymode") {
    tap();
    nightMode = 0;
    startRoutine("DayModeState", DayModeState());
  } else if (value == "Nightmode") {
    tap();
    nightMode = 1;
    startRoutine("NightModeState", NightModeState());
  } else if (value == "Add") {
    tap();
    openLink(Link::CrossPromo1);
  }
}

// Day mode plays the intro only on the first garage entry of a menu visit.
engine::Routine MainMenu::DayModeState() {
  return enterGarage(false);
}

// Night mode plays the intro on every entry, whatever isStart holds.
engine::Routine MainMenu::NightModeState() {
  return enterGarage(true);
}

engine::Routine MainMenu::enterGarage(bool alwaysIntro) {
  adsLoadingPanel->setActive(true);
  ModeSelectionPanel->setActive(false);
  engine::ads().request(AdRequest::HideAll);
  co_await engine::wait(kAdPause);
  BusSelectionPanel->setActive(true);
  adsLoadingPanel->setActive(false);
  // Read after the pause: an intro that ended meanwhile counts.
  if (alwaysIntro || isStart) {
    AnimCam->setActive(true);
    startRoutine("AnimCamGarage", AnimCamGarage());
  }
  engine::ads().request(AdRequest::FullScreen);
  engine::ads().request(AdRequest::ShowTopRight);
}

void MainMenu::LevelsSelection(const std::string& value) {
  for (int n = 1; n <= kLevelCount; ++n) {
    // The whole text must match, so "Level1" is not taken for "Level10"; a value outside Level1 to
    // Level10 does nothing.
    if (value != "Level" + std::to_string(n)) continue;
    levelNo = n;
    tap();
    levelSelectionPanel->setActive(false);
    startRoutine("load_Scene", load_Scene());
    return;
  }
}

engine::Routine MainMenu::load_Scene() {
  adsLoadingPanel->setActive(true);
  engine::ads().request(AdRequest::HideAll);
  co_await engine::wait(kAdPause);
  // LoadState adds its 5 seconds to the 2 waited here, so the scene is loaded about 7 seconds
  // after the choice.
  startRoutine("LoadState", LoadState());
}

engine::Routine MainMenu::LoadState() {
  loadingPanel->setActive(true);
  adsLoadingPanel->setActive(false);
  engine::ads().request(AdRequest::FullScreen);
  engine::ads().request(AdRequest::ShowTopRight);
  co_await engine::wait(kLoadingScreenTime);
  engine::scenes().load(kLevelScene);
}

}  // namespace game
