#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/components/animator.h"
#include "engine/components/box_collider.h"
#include "engine/components/camera.h"
#include "engine/components/image.h"
#include "engine/components/light.h"
#include "engine/components/rigidbody.h"
#include "engine/components/text.h"
#include "engine/runtime.h"
#include "frontend/main_menu.h"
#include "level/game_manager.h"
#include "packages/roads/on_road.h"
#include "packages/vehicle/dashboard.h"
#include "packages/vehicle/vehicle.h"
#include "world/collision_controls.h"
#include "world/parking_points.h"

namespace game {

namespace {

GameManager& manager() {
  return *GameManager::Instance;
}

ParkingPoints& points() {
  return *ParkingPoints::Instance;
}

// Where a run that holds the bus and hands it back belongs: the level
// controller, which a pause never switches off. On the bus, a pause (which
// switches the bus off) would end the run half way and leave the bus held
// for good. Without a controller the bus keeps its own runs.
engine::Behaviour& holder(CollisionControls& bus) {
  if (GameManager* m = GameManager::Instance.tryGet()) return *m;
  return bus;
}

// Holding the bus still by its body rather than by its controls keeps the
// driving package out of it: whatever the player presses, it does not move.
void freeze(CollisionControls& bus) {
  bus.object().component<engine::Rigidbody>().constraints = engine::Rigidbody::kFreezeAll;
}

void release(CollisionControls& bus) {
  bus.object().component<engine::Rigidbody>().constraints = engine::Rigidbody::kFreezeNone;
}

engine::Animator& policeMan(long index) {
  return manager().PoliceManSalute[index]->component<engine::Animator>();
}

// `path` is "tag:NAME", as scripts write it; it also labels the lookup, so
// that a gate that is missing or hidden is reported by its tag.
engine::GameObject& tagged(const char* path) {
  Ref<GameObject> found = engine::world().findWithTag(std::string_view(path).substr(4));
  found.setLabel(path);
  return *found;
}

// A stop or a pump parks the bus at its own pose, a child named
// "BusPosition" of its trigger, so that the bus lines up with that stop's
// passengers or that pump's hose; a trigger without one uses the level's
// shared pose. (With one shared pose, a level with a stop and a pump sent the
// bus back to the stop when it reached the pump.)
void parkAtMarker(const engine::Collision& cool) {
  GameObject& trigger = *cool.other;
  for (int i = 0; i < trigger.childCount(); ++i)
    if (trigger.child(i).name() == "BusPosition") {
      vehicle::playerVehicle().placeAt(trigger.child(i));
      return;
    }
  vehicle::playerVehicle().placeAt(*points().BusPosition);
}

// The bus waits at a stop for the player to open the door; the door button's
// closer releases it. The night stop of level 5 is lit so that the boarding
// passengers can be seen.
void stopHold(CollisionControls& bus, const engine::Collision& cool, const Ref<GameObject>& group,
              bool lightTheStop = false) {
  bus.Doorcam->setActive(true);
  if (lightTheStop) manager().DirectionalLight->intensity = 0.8f;
  manager().drivingCamera().enabled = false;
  parkAtMarker(cool);
  manager().DoorPopUp->setActive(true);
  vehicle::playerVehicle().child(14).setActive(false);
  group->setActive(true);
  manager().DoorOpenBtn->setActive(true);
  vehicle::dashboard().enabled = false;
  manager().ControlBtn->setActive(false);
  freeze(bus);
}

// A check-post gate: a moment of slow motion as the bus arrives, then the bus
// is held while the guard salutes and the gate opens.
engine::Routine gatePass(CollisionControls& bus, long guard, const char* gatePath,
                         engine::Collision cool) {
  engine::gameClock().setTimeScale(0.2f);
  co_await engine::wait(0.3);
  freeze(bus);
  engine::gameClock().setTimeScale(1);
  policeMan(guard).play("Salute");
  tagged(gatePath).component<engine::Animator>().enabled = true;
  // The gate is passed once; driving back through it must not stop the bus again.
  cool.other->component<engine::BoxCollider>().enabled = false;
  co_await engine::wait(2);
  release(bus);
  policeMan(guard).play("Idle");
  manager().SecurityPanel->setActive(true);
  manager().ThanksSound->play();
  co_await engine::wait(1.8);
  manager().SecurityPanel->setActive(false);
}

engine::Routine waterfall(CollisionControls& bus) {
  manager().WaterFallSound->play();
  bus.WaterFall->setActive(true);
  co_await engine::wait(1.5);
  manager().LevelFailed();
}

// The first gate's guard walks back to his post before the bus may go on,
// and the trigger goes away with the gate rather than being switched off.
engine::Routine firstGate(CollisionControls& bus) {
  engine::gameClock().setTimeScale(0.2f);
  co_await engine::wait(0.3);
  tagged("tag:CubeOpen").setActive(false);
  freeze(bus);
  engine::gameClock().setTimeScale(1);
  policeMan(0).play("Salute");
  tagged("tag:BarrierUP").component<engine::Animator>().enabled = true;
  co_await engine::wait(2);
  policeMan(0).play("Walking");
  co_await engine::wait(2.5);
  release(bus);
  policeMan(0).play("Idle");
  manager().SecurityPanel->setActive(true);
  manager().ThanksSound->play();
  co_await engine::wait(1.8);
  manager().SecurityPanel->setActive(false);
}

// The splash starts a frame late so that it begins with the bus in the water,
// not on the trigger's edge. Runs overlap on re-entry; whichever ends first
// silences the crossing for all of them.
engine::Routine waterCrossing(CollisionControls& bus) {
  co_await engine::nextFrame();
  manager().WaterPassSound->play();
  bus.WaterParticles->setActive(true);
  co_await engine::wait(3.2);
  manager().WaterPassSound->stop();
  bus.WaterParticles->setActive(false);
}

engine::Routine trees() {
  co_await engine::nextFrame();
  manager().TreesSound->play();
  co_await engine::wait(3.8);
  manager().TreesSound->stop();
}

// Refuelling: the bus is parked at the pump and held for the fill. The slow
// motion is left on; the fuel panel's closer restores time.
// The pump fills the fuel gauge over the time the bus stands at it.
engine::Routine fillTank(Ref<engine::Image> gauge, float seconds) {
  const float from = gauge->fill();
  for (float t = 0; t < seconds;) {
    co_await engine::nextFrame();
    if (!gauge.valid()) co_return;
    t += engine::gameClock().deltaTime();
    gauge->setFill(from + (1 - from) * std::min(1.0f, t / seconds));
  }
}

engine::Routine fuelStop(CollisionControls& bus, engine::Collision cool, Ref<GameObject> passed,
                         Ref<GameObject> next) {
  constexpr float kFilling = 2;
  passed->setActive(false);
  next->setActive(true);
  parkAtMarker(cool);
  manager().FuelPumpPanel->setActive(true);
  engine::gameClock().setTimeScale(0.2f);
  freeze(bus);
  holder(bus).startRoutine("FuelFill", fillTank(manager().Fulebar, kFilling));
  co_await engine::wait(kFilling);
  // "Tank full!" and the gauge agree.
  manager().Fulebar->setFill(1);
  manager().FuelPumpPanel->child(0).child(1).setActive(true);
  release(bus);
}

// The first stop of each level: who boards there depends on the level, and
// levels 1, 2 and 8 pick nobody up but still move the marker on.
engine::Routine firstStop(CollisionControls& bus, engine::Collision cool) {
  switch (MainMenu::levelNo) {
    case 3:
    case 4:
    case 6:
    case 9:
      stopHold(bus, cool, bus.Passenger1);
      break;
    case 5:
      stopHold(bus, cool, bus.PassengeRL5, true);
      break;
    case 7:
    case 10:
      stopHold(bus, cool, bus.PassengeRL5);
      break;
    default:
      break;
  }
  points().ParkingPoint1->setActive(false);
  co_await engine::wait(1.5);
  vehicle::playerVehicle().child(14).setActive(true);
  points().ParkingPoint2->setActive(true);
  cool.other->setActive(false);
}

// The check-post of the long levels: a brief slow-down, then its own view
// while the guard salutes; BarrierDelay hands the bus back.
engine::Routine checkpostStop(CollisionControls& bus, engine::Collision cool) {
  engine::gameClock().setTimeScale(0.2f);
  co_await engine::wait(0.05);
  freeze(bus);
  engine::gameClock().setTimeScale(1);
  policeMan(1).play("Salute");
  manager().drivingCamera().enabled = false;
  // Level 3 opens with this camera over the bus at its start; it is back at
  // its post for the hold.
  if (auto post = manager().CheckpostCamera->getComponent<roads::OnRoad>(); post.valid())
    post->place();
  manager().CheckpostCamera->setActive(true);
  cool.other->component<engine::BoxCollider>().enabled = false;
  vehicle::dashboard().enabled = false;
  manager().ControlBtn->setActive(false);
}

// The check-post's ten seconds counted down on the HUD, so that a still view
// never looks like a stuck game.
engine::Routine countDown(Ref<engine::Text> text, float seconds) {
  Ref<GameObject> pill = text.valid() ? text->gameObject()->parent() : Ref<GameObject>();
  if (!pill.valid()) co_return;
  pill->setActive(true);
  for (float left = seconds; left > 0;) {
    text->text = "Police check: " + std::to_string(int(std::ceil(left))) + " s";
    co_await engine::nextFrame();
    if (!text.valid() || !pill.valid()) co_return;
    left -= engine::gameClock().deltaTime();
  }
  pill->setActive(false);
}

// The check-post's hold, then its ten seconds and the hand-back.
engine::Routine checkpost(CollisionControls& bus, engine::Collision cool) {
  co_await checkpostStop(bus, cool);
  holder(bus).startRoutine("CheckpostWait", countDown(manager().CheckpostWait, 10));
  co_await bus.BarrierDelay();
}

}  // namespace

// The trigger table: each row of the bus's trigger handling, by the tag of
// the trigger's object.
void CollisionControls::onTriggerEnter(const engine::Collision& collision) {
  startRoutine("Trigger", Trigger(collision));
}

// Each row is tested on its own rather than chained: an object has one tag,
// so at most one row runs, and rows can be added without reordering.
engine::Routine CollisionControls::Trigger(engine::Collision cool) {
  auto is = [&cool](std::string_view tag) { return cool.other->tag() == tag; };
  if (is("Water")) co_await waterfall(*this);
  if (is("LandSlider")) manager().Pathar->setActive(true);
  if (is("CubeOpen")) holder(*this).startRoutine("Gate", firstGate(*this));
  if (is("CubeOpen4th"))
    holder(*this).startRoutine("Gate", gatePass(*this, 2, "tag:Rotator", cool));
  if (is("level6thbarrier"))
    holder(*this).startRoutine("Gate", gatePass(*this, 3, "tag:Roola", cool));
  if (is("WaterCollider")) co_await waterCrossing(*this);
  if (is("Patay")) co_await trees();
  if (is("FuelPoint"))
    holder(*this).startRoutine("Fuel",
                               fuelStop(*this, cool, points().ParkingPoint2, points().FuelPoint));
  if (is("FuelPoint8"))
    holder(*this).startRoutine(
        "Fuel", fuelStop(*this, cool, points().ParkingPoint1, points().ParkingPoint2));
  if (is("POint2ndLevel6th")) {
    points().ParkingPoint1->setActive(false);
    points().ParkingPoint2->setActive(true);
    stopHold(*this, cool, PassengeRL5);
  }
  if (is("Point1")) holder(*this).startRoutine("Stop", firstStop(*this, cool));
  if (is("CubeOpen1")) holder(*this).startRoutine("Checkpost", checkpost(*this, cool));
}

// Ten seconds of the check-post view, then the barrier goes up and the player
// gets the bus back.
engine::Routine CollisionControls::BarrierDelay() {
  co_await engine::wait(10);
  manager().CheckpostPanel->setActive(true);
  manager().ThanksSound->play();
  manager().CheckpostCamera->setActive(false);
  manager().drivingCamera().enabled = true;
  vehicle::dashboard().enabled = true;
  manager().ControlBtn->setActive(true);
  engine::Animator& barrier = tagged("tag:BarrierUP1").component<engine::Animator>();
  barrier.enabled = true;
  barrier.play("Barrier UP");
  release(*this);
  policeMan(1).play("Idle");
}

}  // namespace game
