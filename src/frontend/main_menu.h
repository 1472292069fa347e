#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/behaviour.h"
#include "engine/components/animator.h"
#include "engine/components/audio_source.h"
#include "engine/components/text.h"
#include "engine/list.h"
#include "engine/object.h"
#include "state/cross_scene_state.h"

namespace game {

// The controller of the menu scene: its panels, music, settings, exit dialog,
// links, the garage and the road into a level. Its class-wide fields carry the
// level number, the chosen bus and the music switch across scene loads.
class MainMenu : public engine::Behaviour {
  ENGINE_COMPONENT(MainMenu)
 public:
  using GameObject = engine::GameObject;
  template <class T>
  using Ref = engine::Ref<T>;

  static inline std::int32_t& levelNo = state::CrossSceneState::levelNo;
  static inline std::int32_t& carNumber = state::CrossSceneState::carNumber;
  static inline std::int32_t& SoundNo = state::CrossSceneState::SoundNo;
  static inline std::int32_t& nightMode = state::CrossSceneState::nightMode;
  static inline Ref<MainMenu> Instance{"MainMenu.Instance"};

  Ref<GameObject> mainMenuPanel;
  Ref<GameObject> levelSelectionPanel;
  Ref<GameObject> loadingPanel;
  Ref<GameObject> adsLoadingPanel;
  Ref<GameObject> settingPanel;
  Ref<GameObject> exitPanel;
  Ref<GameObject> BusSelectionPanel;
  Ref<GameObject> ModeSelectionPanel;
  Ref<GameObject> car1;
  Ref<GameObject> car2;
  Ref<GameObject> car3;
  Ref<GameObject> left;
  Ref<GameObject> right;
  Ref<GameObject> musicOn;
  Ref<GameObject> musicOff;
  Ref<GameObject> musicSource;
  Ref<engine::AudioSource> BtnTapSound;
  Ref<engine::AudioSource> Music;
  Ref<engine::AudioSource> Bus1Snd;
  Ref<engine::AudioSource> Bus2Snd;
  Ref<engine::AudioSource> Bus3Snd;
  Ref<GameObject> SelectButton;
  Ref<GameObject> BuyButton;
  Ref<GameObject> PopUpEnough;
  Ref<GameObject> PopUpSuccess;
  Ref<engine::Text> CarCoins;
  Ref<engine::Text> TotalCoins;
  Ref<GameObject> myCam;
  engine::List<Ref<GameObject>> Poses;
  Ref<GameObject> AnimCam;
  Ref<GameObject> NextBtns;
  Ref<engine::Animator> Bus1;
  Ref<engine::Animator> Bus2;
  Ref<engine::Animator> Bus3;

  // True until the garage intro has run once in this menu visit.
  bool isStart = true;

  float musicVolume() const { return musicVolume_; }

  void awake() override;
  void start() override;
  void update() override;

  // Main menu, settings and exit dialog.
  void MainMenuSelection(const std::string& value);
  void JustMusic(const std::string& value);
  void updatevolume(float volume);
  void Sound(const std::string& value);
  void ExitSelection(const std::string& value);
  void LevelsAdd1();
  void LevelsAdd2();
  void LevelsAdd3();
  void InhouseAdd1();
  void InhouseAdd2();

  // Garage.
  void SelectCar();
  void CarNumberIncrease();
  void CarNumberDecrease();
  void BuyMethod();
  void truckSelection(const std::string& value);

  // Mode and level choice.
  void Modeselection(const std::string& value);
  void LevelsSelection(const std::string& value);

 private:
  void tap();
  void showCoins();
  engine::Routine ExitState();
  engine::Routine AnimCamGarage();
  // A bus on show turns on its stand for as long as the garage is left open
  // behind another panel; when the garage's view comes back it starts its
  // turn again from the pose it is first shown in, under the cut, so the view
  // opens on its front three-quarter as the first visit did.
  void restartShowTurn();
  engine::Routine successLoad();
  engine::Routine NotEnoughLoad();
  engine::Routine DayModeState();
  engine::Routine NightModeState();
  engine::Routine enterGarage(bool alwaysIntro);
  engine::Routine load_Scene();
  engine::Routine LoadState();

  // Applied to the music every frame; the slider sets it, nothing stored
  // brings it back, so each menu visit starts at full volume.
  float musicVolume_ = 1.0f;
  // The purse as last shown, so the text is rebuilt only when it changes.
  std::optional<std::int32_t> shownCoins_;
};

}  // namespace game
