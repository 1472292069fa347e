#pragma once

#include <cstdint>

#include "engine/behaviour.h"
#include "state/cross_scene_state.h"

namespace game {

// The controller of the menu scene. Its class-wide fields carry the level
// number, the chosen bus and the music switch across scene loads.
class MainMenu : public engine::Behaviour {
  ENGINE_COMPONENT(MainMenu)
 public:
  static inline std::int32_t& levelNo = state::CrossSceneState::levelNo;
  static inline std::int32_t& carNumber = state::CrossSceneState::carNumber;
  static inline std::int32_t& SoundNo = state::CrossSceneState::SoundNo;
  static inline engine::Ref<MainMenu> Instance{"MainMenu.Instance"};

  void awake() override;
};

}  // namespace game
