#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/components/audio_source.h"
#include "engine/components/particle_system.h"
#include "engine/components/text.h"
#include "engine/list.h"
#include "engine/object.h"

namespace game {

using engine::GameObject;
using engine::Ref;

// A self-contained showroom: every demo vehicle of the driving package on one
// spot, one shown at a time, sold for its own purse and handed to the package.
class Zeph_CarSelectionExample : public engine::Behaviour {
  ENGINE_COMPONENT(Zeph_CarSelectionExample)
 public:
  engine::List<Ref<GameObject>> _spawnedVehicles;
  Ref<GameObject> spawnPosition;
  int selectedIndex = 0;
  Ref<engine::AudioSource> spawnSource;
  Ref<engine::AudioSource> bgAudio;
  engine::List<std::string> spawnClip;
  Ref<engine::AudioSource> celebsAudio;
  Ref<engine::ParticleSystem> celebsParticles;
  Ref<engine::ParticleSystem> carParticles;
  Ref<engine::Text> coinsText;
  Ref<engine::Text> priceText;
  Ref<GameObject> congratulatiosPanel;
  Ref<GameObject> notEnoughCoinsPanel;
  Ref<GameObject> mainMenu;
  Ref<GameObject> carSelection;
  Ref<GameObject> modeSelection;
  Ref<GameObject> buyBtn;
  Ref<GameObject> selectBtn;
  engine::List<std::string> prices;

  void start() override { CreateVehicles(); }
  void CreateVehicles();
  void SpawnVehicle();
  void NextVehicle();
  void PreviousVehicle();
  void SelectVehicle();
  void DeSelectVehicle();
  void BuyCar();
  void BackBtn();

 private:
  engine::Routine EnableCongratsPanel();
  GameObject& shown();
};

}  // namespace game
