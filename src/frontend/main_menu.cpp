#include "frontend/main_menu.h"

#include <string>

#include "engine/runtime.h"
#include "state/graphics_settings.h"
#include "state/keys.h"
#include "state/purse.h"

namespace game {

namespace {
// How far the menu camera closes on the chosen bus's pose each frame.
constexpr float kCameraGlide = 0.06f;
}  // namespace

void MainMenu::awake() {
  Instance = engine::refTo(*this);
  showCoins();
}

void MainMenu::start() {
  engine::app().setSleepTimeout(engine::App::kSleepNever);
  engine::gameClock().setTargetFrameRate(0);
  state::applyGraphics(engine::Runtime::get());
  Music->play();
  engine::gameClock().setTimeScale(1);
  carNumber = 1;
  levelNo = 1;
  // The toggles are shown as the music handler leaves them for the same
  // switch, so that the button on show is the one that changes the music.
  const bool muted = SoundNo == 1;
  if (SoundNo == 1 || SoundNo == 0) {
    musicSource->setActive(!muted);
    musicOn->setActive(!muted);
    musicOff->setActive(muted);
  }
  SelectCar();
  engine::ads().request(engine::AdRequest::ShowTopRight);
}

void MainMenu::update() {
  Music->volume = musicVolume_;
  showCoins();
  if (engine::input().backDown && mainMenuPanel->activeInHierarchy()) {
    mainMenuPanel->setActive(false);
    exitPanel->setActive(true);
  }
  // Per frame, not per second: the glide slows as the camera closes in.
  GameObject& cam = *myCam;
  cam.setPosition(
      engine::lerp(cam.position(), Poses[long{carNumber} - 1]->position(), kCameraGlide));
}

void MainMenu::showCoins() {
  std::int32_t coins = state::purseOf(engine::store(), state::keys::Coin);
  if (shownCoins_ == coins) return;
  TotalCoins->text = "  " + std::to_string(coins);
  shownCoins_ = coins;
}

void MainMenu::tap() {
  BtnTapSound->play();
}

}  // namespace game
