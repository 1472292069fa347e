#include "app/game_classes.h"

#include "engine/engine_classes.h"
#include "engine/reflection.h"
#include "frontend/main_menu.h"

namespace app {

void registerAllClasses() {
  engine::registerEngineClasses();
  engine::ClassRegistry& r = engine::ClassRegistry::get();
  r.add(game::MainMenu::staticClass());
}

}  // namespace app
