#include "frontend/main_menu.h"

namespace game {

const engine::ClassInfo& MainMenu::staticClass() {
  using M = MainMenu;
  static const engine::ClassInfo info =
      engine::ClassBuilder<M, engine::Behaviour>("MainMenu")
          .staticField("levelNo", &state::CrossSceneState::levelNo)
          .staticField("carNumber", &state::CrossSceneState::carNumber)
          .staticField("SoundNo", &state::CrossSceneState::SoundNo)
          .staticField("Instance", &M::Instance)
          .field("mainMenuPanel", &M::mainMenuPanel)
          .field("levelSelectionPanel", &M::levelSelectionPanel)
          .field("loadingPanel", &M::loadingPanel)
          .field("adsLoadingPanel", &M::adsLoadingPanel)
          .field("settingPanel", &M::settingPanel)
          .field("exitPanel", &M::exitPanel)
          .field("BusSelectionPanel", &M::BusSelectionPanel)
          .field("ModeSelectionPanel", &M::ModeSelectionPanel)
          .field("car1", &M::car1)
          .field("car2", &M::car2)
          .field("car3", &M::car3)
          .field("left", &M::left)
          .field("right", &M::right)
          .field("musicOn", &M::musicOn)
          .field("musicOff", &M::musicOff)
          .field("musicSource", &M::musicSource)
          .field("BtnTapSound", &M::BtnTapSound)
          .field("Music", &M::Music)
          .field("Bus1Snd", &M::Bus1Snd)
          .field("Bus2Snd", &M::Bus2Snd)
          .field("Bus3Snd", &M::Bus3Snd)
          .field("SelectButton", &M::SelectButton)
          .field("BuyButton", &M::BuyButton)
          .field("PopUpEnough", &M::PopUpEnough)
          .field("PopUpSuccess", &M::PopUpSuccess)
          .field("CarCoins", &M::CarCoins)
          .field("TotalCoins", &M::TotalCoins)
          .field("myCam", &M::myCam)
          .field("Poses", &M::Poses)
          .field("AnimCam", &M::AnimCam)
          .field("NextBtns", &M::NextBtns)
          .field("Bus1", &M::Bus1)
          .field("Bus2", &M::Bus2)
          .field("Bus3", &M::Bus3)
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
  return info;
}

}  // namespace game
