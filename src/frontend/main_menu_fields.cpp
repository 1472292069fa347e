/*
 * Registers the menu controller's fields and methods under string names, so that code holding only
 * a name can reach them. The scene's references come in through the fields, and the methods are
 * the entry points that then work on those references. The strings repeat the C++ names but are
 * not tied to them by the compiler, so renaming a member leaves its string as it was, and the two
 * have to be kept in step by hand.
 */
#include "frontend/main_menu.h"

namespace game {

// The description is a function-local static, built on the first call and shared by later ones, so
// it does not depend on the order in which other source files set up their globals. The private
// coroutines are left out of it, since the public methods and each other start them.
const engine::ClassInfo& MainMenu::staticClass() {
  using M = MainMenu;
  // The four numbers are registered at their home in CrossSceneState; the menu's members of the
  // same names are references to them, so a write by either road changes the same variable. Poses
  // is a list and carries no required mark, yet update indexes it with carNumber - 1, so it needs
  // an entry for each bus: number 3 reads index 2. isStart is open to outside values too, and
  // false there lets day mode enter the garage without its intro.
  static const engine::ClassInfo info =
      engine::ClassBuilder<M, engine::Behaviour>("MainMenu")
          .staticField("levelNo", &state::CrossSceneState::levelNo)
          .staticField("carNumber", &state::CrossSceneState::carNumber)
          .staticField("SoundNo", &state::CrossSceneState::SoundNo)
          .staticField("nightMode", &state::CrossSceneState::nightMode)
          .staticField("Instance", &M::Instance)
          .field("mainMenuPanel", &M::mainMenuPanel, engine::kRequired)
          .field("levelSelectionPanel", &M::levelSelectionPanel, engine::kRequired)
          .field("loadingPanel", &M::loadingPanel, engine::kRequired)
          .field("adsLoadingPanel", &M::adsLoadingPanel, engine::kRequired)
          .field("settingPanel", &M::settingPanel, engine::kRequired)
          .field("exitPanel", &M::exitPanel, engine::kRequired)
          .field("BusSelectionPanel", &M::BusSelectionPanel, engine::kRequired)
          .field("ModeSelectionPanel", &M::ModeSelectionPanel, engine::kRequired)
          .field("car1", &M::car1, engine::kRequired)
          .field("car2", &M::car2, engine::kRequired)
          .field("car3", &M::car3, engine::kRequired)
          .field("left", &M::left, engine::kRequired)
          .field("right", &M::right, engine::kRequired)
          .field("musicOn", &M::musicOn, engine::kRequired)
          .field("musicOff", &M::musicOff, engine::kRequired)
          .field("musicSource", &M::musicSource, engine::kRequired)
          .field("BtnTapSound", &M::BtnTapSound, engine::kRequired)
          .field("Music", &M::Music, engine::kRequired)
          .field("Bus1Snd", &M::Bus1Snd, engine::kRequired)
          .field("Bus2Snd", &M::Bus2Snd, engine::kRequired)
          .field("Bus3Snd", &M::Bus3Snd, engine::kRequired)
          .field("SelectButton", &M::SelectButton, engine::kRequired)
          .field("BuyButton", &M::BuyButton, engine::kRequired)
          .field("PopUpEnough", &M::PopUpEnough, engine::kRequired)
          .field("PopUpSuccess", &M::PopUpSuccess, engine::kRequired)
          .field("CarCoins", &M::CarCoins, engine::kRequired)
          .field("TotalCoins", &M::TotalCoins, engine::kRequired)
          .field("myCam", &M::myCam, engine::kRequired)
          .field("Poses", &M::Poses)
          .field("AnimCam", &M::AnimCam, engine::kRequired)
          .field("NextBtns", &M::NextBtns, engine::kRequired)
          .field("Bus1", &M::Bus1, engine::kRequired)
          .field("Bus2", &M::Bus2, engine::kRequired)
          .field("Bus3", &M::Bus3, engine::kRequired)
          // Read-only: the scene cannot set it, scripts can read it.
          .property("musicVolume", {engine::FieldKind::Float},
                    [](const M& m) { return engine::Value(m.musicVolume()); })
          .field("isStart", &M::isStart)
          .method("MainMenuSelection", &M::MainMenuSelection)
          .method("JustMusic", &M::JustMusic)
          .method("updatevolume", &M::updatevolume)
          .method("Sound", &M::Sound)
          .method("ExitSelection", &M::ExitSelection)
          .method("LevelsAdd1", &M::LevelsAdd1)
          .method("LevelsAdd2", &M::LevelsAdd2)
          .method("LevelsAdd3", &M::LevelsAdd3)
          .method("InhouseAdd1", &M::InhouseAdd1)
          .method("InhouseAdd2", &M::InhouseAdd2)
          .method("SelectCar", &M::SelectCar)
          .method("CarNumberIncrease", &M::CarNumberIncrease)
          .method("CarNumberDecrease", &M::CarNumberDecrease)
          .method("BuyMethod", &M::BuyMethod)
          .method("truckSelection", &M::truckSelection)
          .method("Modeselection", &M::Modeselection)
          .method("LevelsSelection", &M::LevelsSelection)
          .build();
  // Returning a reference is sound because the static outlives the call.
  return info;
}

}  // namespace game
