/*
 * Schedules a single delayed call when the scene starts, and that call loads the menu scene.
 */
#include "frontend/load_menu.h"

#include "engine/runtime.h"

namespace game {

namespace {
constexpr double kSplashTime = 2;
}  // namespace

const engine::ClassInfo& LoadMenu::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<LoadMenu, engine::Behaviour>("LoadMenu")
          .method("Load", &LoadMenu::Load)
          .build();
  return info;
}

void LoadMenu::start() {
  // The method is named by a string, which must match the name registered in staticClass().
  invoke("Load", kSplashTime);
}

void LoadMenu::Load() {
  engine::scenes().load("MainMenu");
}

}  // namespace game
