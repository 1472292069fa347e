#include "frontend/frontend_classes.h"

#include "engine/reflection.h"
#include "frontend/main_menu.h"

namespace game {

void registerFrontendClasses() {
  engine::ClassRegistry& r = engine::ClassRegistry::get();
  for (const engine::ClassInfo* info : {&MainMenu::staticClass()}) r.add(*info);
}

}  // namespace game
