#include "app/game_classes.h"

#include "app/scenario/walker.h"
#include "engine/engine_classes.h"
#include "engine/reflection.h"
#include "frontend/frontend_classes.h"
#include "level/children_get.h"
#include "level/game_manager.h"
#include "packages/traffic/traffic_wheel.h"
#include "packages/vehicle/controls.h"
#include "packages/vehicle/dashboard.h"
#include "packages/vehicle/vehicle.h"
#include "world/active_in_levels.h"
#include "world/clip_event.h"
#include "world/collision_controls.h"
#include "world/cut_scene_controller.h"
#include "world/finish_line.h"
#include "world/gauges.h"
#include "world/level_timer.h"
#include "world/parking_points.h"
#include "world/passenger.h"
#include "world/passenger_groups.h"
#include "world/scenery_effects.h"
#include "world/spawn_player.h"
#include "world/traffic_barrier.h"

namespace app {

void registerAllClasses() {
  engine::registerEngineClasses();
  engine::ClassRegistry& r = engine::ClassRegistry::get();
  for (const engine::ClassInfo* info :
       {&vehicle::Vehicle::staticClass(),        &vehicle::Dashboard::staticClass(),
        &game::GameManager::staticClass(),       &game::ChildrenGet::staticClass(),
        &game::CollisionControls::staticClass(), &game::ActiveInLevels::staticClass(),
        &game::ParkingPoints::staticClass(),     &game::Passenger::staticClass(),
        &game::PassenegrMovement::staticClass(), &game::PassengerDropControl::staticClass(),
        &game::SpawnPlayer::staticClass(),       &game::TimerTest::staticClass(),
        &game::FinisLine::staticClass(),         &game::CutSceneController::staticClass(),
        &game::ClipEvent::staticClass(),         &game::FuelDrain::staticClass(),
        &game::GearTint::staticClass(),          &traffic::TrafficWheel::staticClass(),
        &game::TrafficBarrier::staticClass(),    &game::KelAntiRollBar::staticClass(),
        &game::MaterialChange::staticClass(),    &game::MovingTextures::staticClass(),
        &game::ObjectRotation::staticClass(),    &game::CamRotate::staticClass(),
        &game::EffectLight::staticClass(),       &game::DisableVSync::staticClass()})
    r.add(*info);
  game::registerFrontendClasses();

  // What scripts see of the driving package.
  scenario::Extensions& ext = scenario::Extensions::get();
  ext.vehicle = [] { return vehicle::findPlayerVehicle(); };
  ext.appProperties["controller"] = [] { return engine::Value(vehicle::Controls::controllerType); };
  ext.appProperties["highBeam"] = [] { return engine::Value(vehicle::Controls::highBeam); };
}

}  // namespace app
