/*
 * Hands the front end's class descriptions to the engine's registry in one pass. Each comes from a
 * staticClass() call, which such classes as BusModel answer with a static built on the first call,
 * so later calls give the same object.
 */
#include "frontend/frontend_classes.h"

#include "engine/reflection.h"
#include "frontend/bus_model.h"
#include "frontend/control_choice_setting.h"
#include "frontend/effects_volume_setting.h"
#include "frontend/garage_figures.h"
#include "frontend/graphics_default_pick.h"
#include "frontend/graphics_setting.h"
#include "frontend/hud_scale_setting.h"
#include "frontend/key_bindings_panel.h"
#include "frontend/level_goal_line.h"
#include "frontend/level_lock_images.h"
#include "frontend/level_seletion.h"
#include "frontend/load_menu.h"
#include "frontend/loading_screen.h"
#include "frontend/main_menu.h"
#include "frontend/map_shown_setting.h"
#include "frontend/record_badge.h"
#include "frontend/save_warning.h"
#include "frontend/start_camera_setting.h"
#include "frontend/steer_sensitivity_setting.h"

namespace game {

// Nothing here finds classes by itself: a new front end class needs its header included above and
// its staticClass() in this list, or this function leaves it out of the registry.
void registerFrontendClasses() {
  engine::ClassRegistry& r = engine::ClassRegistry::get();
  // The list holds pointers because an initializer list cannot hold references; add() gets the
  // object itself.
  for (const engine::ClassInfo* info :
       {&MainMenu::staticClass(), &GraphicsSetting::staticClass(),
        &GraphicsDefaultPick::staticClass(), &LevelLockImages::staticClass(),
        &LevelSeletion::staticClass(), &LoadMenu::staticClass(),
        &EffectsVolumeSetting::staticClass(), &SaveWarning::staticClass(),
        &SteerSensitivitySetting::staticClass(), &StartCameraSetting::staticClass(),
        &MapShownSetting::staticClass(), &ControlChoiceSetting::staticClass(),
        &KeyBindingsPanel::staticClass(), &HudScaleSetting::staticClass(),
        &LoadingScreen::staticClass(), &BusModel::staticClass(), &GarageFigures::staticClass(),
        &RecordBadge::staticClass(), &LevelGoalLine::staticClass()})
    r.add(*info);
}

}  // namespace game
