/*
 * Fills the class registry that scene reading relies on, then gives scenario scripts their way
 * into the driving code. The engine's classes go in first, then the game's, then the front end's.
 * The script side is a set of callbacks stored in scenario::Extensions; they hold no vehicle and
 * no copied state, but look things up each time they are called. Both Game::create and the scene
 * fuzzer run this before they read a scene, and that order must be kept.
 */
#include "app/game_classes.h"

#include "app/scenario/walker.h"
#include "engine/engine_classes.h"
#include "engine/reflection.h"
#include "frontend/frontend_classes.h"
#include "frontend/showroom.h"
#include "level/children_get.h"
#include "level/control_settings.h"
#include "level/finale.h"
#include "level/first_run_guide.h"
#include "level/game_manager.h"
#include "level/guidance.h"
#include "level/guide_map.h"
#include "level/level_settings.h"
#include "level/riders_on_board.h"
#include "level/success_card.h"
#include "packages/land/on_land.h"
#include "packages/land/scatter.h"
#include "packages/land/terrain.h"
#include "packages/roads/on_road.h"
#include "packages/roads/road.h"
#include "packages/roads/road_lane.h"
#include "packages/roads/road_route.h"
#include "packages/traffic/traffic_driver.h"
#include "packages/traffic/traffic_lane.h"
#include "packages/traffic/traffic_wheel.h"
#include "packages/vehicle/controller_layout.h"
#include "packages/vehicle/controls.h"
#include "packages/vehicle/dashboard.h"
#include "packages/vehicle/dashboard_display.h"
#include "packages/vehicle/demo_vehicles.h"
#include "packages/vehicle/engine_sound.h"
#include "packages/vehicle/follow_camera.h"
#include "packages/vehicle/gear_lever.h"
#include "packages/vehicle/horn.h"
#include "packages/vehicle/route.h"
#include "packages/vehicle/touch_control.h"
#include "packages/vehicle/vehicle.h"
#include "world/active_in_levels.h"
#include "world/body_panels.h"
#include "world/chosen_bus.h"
#include "world/clip_relay.h"
#include "world/collision_controls.h"
#include "world/cut_scene_controller.h"
#include "world/dial_needle.h"
#include "world/driving_record.h"
#include "world/finish_line.h"
#include "world/gauges.h"
#include "world/level_place.h"
#include "world/level_timer.h"
#include "world/parking_points.h"
#include "world/passenger.h"
#include "world/passenger_groups.h"
#include "world/rain_clouds.h"
#include "world/scenery_effects.h"
#include "world/spawn_player.h"
#include "world/tail_lamps.h"
#include "world/traffic_barrier.h"
#include "world/turn_indicators.h"

namespace app {

// Needs no scene or runtime: it only stores class descriptions and callbacks, which is why
// Game::create can call it before anything else exists.
void registerAllClasses() {
  engine::registerEngineClasses();
  engine::ClassRegistry& r = engine::ClassRegistry::get();
  // Each class is added through its own staticClass(). A new behaviour that scenes are to name
  // needs a line in this list, or in registerFrontendClasses() if it belongs to the front end.
  r.add(vehicle::Vehicle::staticClass());
  r.add(vehicle::Dashboard::staticClass());
  r.add(vehicle::EngineSound::staticClass());
  r.add(vehicle::Horn::staticClass());
  r.add(vehicle::GearLever::staticClass());
  r.add(vehicle::TouchControl::staticClass());
  r.add(vehicle::FollowCamera::staticClass());
  r.add(vehicle::ControllerLayout::staticClass());
  r.add(vehicle::DashboardDisplay::staticClass());
  r.add(vehicle::Route::staticClass());
  r.add(vehicle::RoutePoint::staticClass());
  r.add(game::GameManager::staticClass());
  r.add(game::Guidance::staticClass());
  r.add(game::GuideMap::staticClass());
  r.add(game::ChildrenGet::staticClass());
  r.add(game::LevelSettings::staticClass());
  r.add(game::FirstRunGuide::staticClass());
  r.add(game::ControlSettings::staticClass());
  r.add(game::CollisionControls::staticClass());
  r.add(game::ChosenBus::staticClass());
  r.add(game::ActiveInLevels::staticClass());
  r.add(game::LevelPlace::staticClass());
  r.add(game::ParkingPoints::staticClass());
  r.add(game::Passenger::staticClass());
  r.add(game::PassenegrMovement::staticClass());
  r.add(game::PassengerDropControl::staticClass());
  r.add(game::BodyPanels::staticClass());
  r.add(game::SpawnPlayer::staticClass());
  r.add(game::TimerTest::staticClass());
  r.add(game::DrivingRecord::staticClass());
  r.add(game::SuccessCard::staticClass());
  r.add(game::Finale::staticClass());
  r.add(game::FinisLine::staticClass());
  r.add(game::CutSceneController::staticClass());
  r.add(game::ClipRelay::staticClass());
  r.add(game::FuelDrain::staticClass());
  r.add(game::GearTint::staticClass());
  r.add(traffic::TrafficWheel::staticClass());
  r.add(traffic::TrafficLane::staticClass());
  r.add(traffic::LanePoint::staticClass());
  r.add(traffic::TrafficDriver::staticClass());
  r.add(roads::Road::staticClass());
  r.add(roads::RoadLane::staticClass());
  r.add(roads::RoadRoute::staticClass());
  r.add(roads::OnRoad::staticClass());
  r.add(land::Terrain::staticClass());
  r.add(land::Scatter::staticClass());
  r.add(land::OnLand::staticClass());
  r.add(game::TrafficBarrier::staticClass());
  r.add(game::KelAntiRollBar::staticClass());
  r.add(game::MaterialChange::staticClass());
  r.add(game::MovingTextures::staticClass());
  r.add(game::ObjectRotation::staticClass());
  r.add(game::CamRotate::staticClass());
  r.add(game::EffectLight::staticClass());
  r.add(game::DisableVSync::staticClass());
  r.add(game::TailLamps::staticClass());
  r.add(game::TurnIndicators::staticClass());
  r.add(game::RidersOnBoard::staticClass());
  r.add(game::DialNeedle::staticClass());
  r.add(game::RainClouds::staticClass());
  r.add(vehicle::DemoVehicles::staticClass());
  r.add(game::Zeph_CarSelectionExample::staticClass());
  game::registerFrontendClasses();

  // What scripts see of the driving package.
  scenario::Extensions& ext = scenario::Extensions::get();
  // The search runs at each call, not here, because no scene is loaded yet and the player's
  // vehicle can differ from one scene to the next.
  ext.vehicle = [] { return vehicle::findPlayerVehicle(); };
  // Reads the static field when the script asks, so a change of controller during the run is seen;
  // highBeam below works the same way.
  ext.appProperties["controller"] = [] { return engine::Value(vehicle::Controls::controllerType); };
  ext.appProperties["highBeam"] = [] { return engine::Value(vehicle::Controls::highBeam); };
  // Unlike the callbacks around it, this one writes: the script's on or off goes straight into the
  // static autopilot flag of Controls.
  ext.drive = [](bool on) { vehicle::Controls::autopilot = on; };
  // What the driving package's dashboard knows of the player vehicle.
  auto reading = [&ext](const char* name, engine::Value (*read)(const vehicle::Vehicle&)) {
    // Wraps a function on a Vehicle into one on any GameObject. The stored callback copies the
    // plain function pointer and nothing else, so it stays usable after this function returns,
    // although the helper itself holds ext by reference. Since read is a function pointer, the
    // lambdas passed below cannot capture anything.
    ext.vehicleReadings[name] = [read](engine::GameObject& o) {
      const vehicle::Vehicle* v = o.getComponent<vehicle::Vehicle>().tryGet();
      // An object without a Vehicle component gives an empty Value rather than a zero, so a script
      // can tell no reading from a standing vehicle.
      return v ? read(*v) : engine::Value();
    };
  };
  // The names given here are the keys scripts look readings up by, so renaming one breaks the
  // scripts that use it.
  reading("speed", [](const vehicle::Vehicle& v) { return engine::Value(v.speedKmh()); });
  reading("rpm", [](const vehicle::Vehicle& v) { return engine::Value(v.rpm()); });
  // The cast fixes the type handed to Value, whatever integer type gearShown() returns.
  reading("gear",
          [](const vehicle::Vehicle& v) { return engine::Value(std::int32_t(v.gearShown())); });
  // fuel and engineRunning are read as plain fields, while the other readings go through methods;
  // either way the value is the one at the moment of the call.
  reading("fuel", [](const vehicle::Vehicle& v) { return engine::Value(v.fuel); });
  reading("running", [](const vehicle::Vehicle& v) { return engine::Value(v.engineRunning); });
  reading("grounded", [](const vehicle::Vehicle& v) { return engine::Value(v.grounded()); });
}

}  // namespace app
