#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/behaviour.h"
#include "engine/components/audio_source.h"
#include "engine/components/camera.h"
#include "engine/components/image.h"
#include "engine/components/light.h"
#include "engine/components/material.h"
#include "engine/components/text.h"
#include "engine/list.h"
#include "engine/object.h"

namespace game {

using engine::GameObject;
using engine::List;
using engine::Ref;

// The level controller: sets the level scene up for the chosen level, owns its
// panels, cameras, sounds and scenery, and runs the level's outcome and pause.
class GameManager : public engine::Behaviour {
  ENGINE_COMPONENT(GameManager)
 public:
  static inline Ref<GameManager> Instance{"GameManager.Instance"};

  List<Ref<GameObject>> ParkingPlayerPos;
  Ref<GameObject> pausePanel;
  Ref<GameObject> levelFailPanel;
  Ref<GameObject> levelCompletePanel;
  Ref<GameObject> PortParkingPanel;
  Ref<GameObject> PortToTerminal;
  Ref<GameObject> Panel8th;
  Ref<GameObject> PickPassenegrs;
  Ref<GameObject> PickPassenegrs5th;
  Ref<GameObject> DoorPopUp;
  Ref<GameObject> TowardsPort;
  Ref<GameObject> DropPanel;
  Ref<GameObject> CheckpostPanel;
  Ref<GameObject> SecurityPanel;
  Ref<GameObject> FuelPumpPanel;
  Ref<GameObject> ControlBtn;
  Ref<GameObject> adsLoadingPanel;
  Ref<GameObject> loadingPanel;
  Ref<GameObject> Bus1;
  Ref<GameObject> EnviromentShip;
  Ref<GameObject> GameZephCamera;
  Ref<GameObject> CutSceneCamera2;
  Ref<GameObject> CheckpostCamera;
  Ref<GameObject> DoorOpenBtn;
  Ref<GameObject> SkipView;
  Ref<GameObject> DoorCloseBtn;
  Ref<GameObject> DoorSound;
  Ref<engine::AudioSource> BgMusic;
  Ref<engine::AudioSource> FailureSound;
  Ref<engine::AudioSource> BusBlast;
  Ref<engine::AudioSource> CheeringSound;
  Ref<engine::AudioSource> CompleteionSound;
  Ref<engine::AudioSource> ThanksSound;
  Ref<engine::AudioSource> WaterPassSound;
  Ref<engine::AudioSource> TreesSound;
  Ref<engine::AudioSource> WaterFallSound;
  Ref<engine::AudioSource> CoinsSound;
  Ref<GameObject> Rain;
  Ref<GameObject> SkyLigtenning;
  Ref<GameObject> Pathar;
  Ref<GameObject> PortObjects;
  Ref<GameObject> Excavator;
  Ref<engine::Material> NightSkyBox;
  Ref<engine::Light> DirectionalLight;
  std::int32_t DoorOpenCounter = 0;
  List<Ref<GameObject>> PoliceManSalute;
  List<Ref<engine::Image>> Gear;
  Ref<engine::Text> LevelCash;
  // The check-post's countdown on the HUD, shown while the bus is held there.
  Ref<engine::Text> CheckpostWait;
  // While the door is open: in the close button's place, how many riders are
  // on (or off) and, filling up, how long until the door may close.
  Ref<GameObject> DoorWait;
  Ref<engine::Image> DoorWaitFill;
  Ref<engine::Text> RiderCount;
  Ref<engine::Image> Fulebar;
  Ref<engine::Image> Timerbar;
  bool fail = false;
  bool skipped = false;
  // The success screen's next-level button, hidden on the last level.
  Ref<GameObject> nextButton;
  // The ending shown in the success screen's place the first time the last
  // level is completed.
  Ref<GameObject> finalePanel;

  void start() override;
  void update() override;

  // The camera component of GameZephCamera, which other views take over from.
  engine::Camera& drivingCamera();
  // Whether the level's clock stands still: from a pause to its resume, and
  // once the attempt's outcome is decided (failed or completed).
  bool clockHeld() const { return paused_ || completed_ || fail; }

  void LevelFailed();
  void LevelComplete();
  void Restart();
  void Menu();
  void Pause();
  void Resume();
  void next();

  void DoorOpen();
  void DoorClose();

  void Gotit();
  void Gotitlevel2();
  void Gotitlevel3();
  void GotitDropPanel();
  void GotitFuelPump();
  void DoorPopUpBus();
  void CheckPostPanelSkip();
  void Cam2();
  void Cam1st();
  void Steering();
  void Arrows();
  void Dipper();
  // Skips the opening of levels 1 and 2.
  void Skip();
  // Starts the lightning loop; the scene starts it, no code of the level does.
  void Skylight();

 private:
  void levelSteps(int level);
  void busHandOver();
  void nightLook();

  engine::Routine Cutsceneview2();
  engine::Routine Checkpost();
  engine::Routine FailState();
  engine::Routine CompleteState();
  engine::Routine MenuState();
  engine::Routine PauseState();
  void coinCountDone();
  engine::Routine ShipmovementSkip1();
  engine::Routine Cutsceneview2Skip();
  engine::Routine passengerDelay();
  engine::Routine boarding();
  engine::Routine dropOff();
  engine::Routine CameraClose();
  enum class Doing { Boarding, Leaving };
  engine::Routine doorWait(List<Ref<GameObject>> riders, float seconds, Doing doing);
  engine::Routine DipperLight();
  engine::Routine SkylightLoop();
  void hidePopUps(std::initializer_list<Ref<GameObject>> panels);
  // What every pop-up closer ends with: the bus's lights on.
  void closed();

  // Set once the player has asked to leave the level (menu, restart, next):
  // the coin counter's end then no longer stops time, so that the way out,
  // which waits in game time, still arrives.
  bool leaving_ = false;
  // From Pause to Resume, the cover included.
  bool paused_ = false;
  bool completed_ = false;
  // This completion shows the ending rather than the success screen.
  bool finale_ = false;
};

}  // namespace game
