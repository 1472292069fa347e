/*
 * Makes one object of a list active according to the level number shared through MainMenu, first
 * in start() and again whenever selectLevel() is called.
 */
#include "frontend/level_seletion.h"

#include "frontend/main_menu.h"

namespace game {

const engine::ClassInfo& LevelSeletion::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<LevelSeletion, engine::Behaviour>("LevelSeletion")
          .staticField("Instance", &LevelSeletion::Instance)
          .field("Parkinglevel", &LevelSeletion::Parkinglevel)
          .method("selectLevel", &LevelSeletion::selectLevel)
          .build();
  return info;
}

void LevelSeletion::start() {
  Instance = engine::refTo(*this);
  selectLevel();
}

void LevelSeletion::selectLevel() {
  for (const auto& group : Parkinglevel) group->setActive(false);
  // Levels count from 1 and entries from 0, so level 3 shows entry 2; levelNo must lie between 1
  // and the list's size.
  Parkinglevel[long{MainMenu::levelNo} - 1]->setActive(true);
}

}  // namespace game
