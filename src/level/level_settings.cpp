#include "level/level_settings.h"

#include "engine/runtime.h"
#include "packages/vehicle/controls.h"
#include "state/stored_settings.h"

namespace game {

const engine::ClassInfo& LevelSettings::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<LevelSettings, engine::Behaviour>("LevelSettings")
          .field("secondView", &LevelSettings::secondView, engine::kRequired)
          .build();
  return info;
}

void LevelSettings::start() {
  const engine::Store& store = engine::store();
  vehicle::Controls::steeringSensitivity = state::steerSensitivityOf(store);
  // The second view stands over the driving camera by its depth, and under
  // the openings' own cameras, so the openings play as ever and the level
  // then shows it, exactly as if camera 2 had been pressed at the start.
  if (state::startCameraOf(store) == state::kSecondView) secondView->setActive(true);
}

}  // namespace game
