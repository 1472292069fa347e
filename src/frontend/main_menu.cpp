#include "frontend/main_menu.h"

namespace game {

const engine::ClassInfo& MainMenu::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<MainMenu, engine::Behaviour>("MainMenu")
          .staticField("levelNo", &state::CrossSceneState::levelNo)
          .staticField("carNumber", &state::CrossSceneState::carNumber)
          .staticField("SoundNo", &state::CrossSceneState::SoundNo)
          .staticField("Instance", &MainMenu::Instance)
          .build();
  return info;
}

void MainMenu::awake() {
  Instance = engine::refTo(*this);
}

}  // namespace game
