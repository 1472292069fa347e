#include <string>

#include "engine/components/rigidbody.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "level/game_manager.h"
#include "packages/vehicle/dashboard.h"
#include "packages/vehicle/vehicle.h"
#include "world/collision_controls.h"
#include "world/tail_lamps.h"
#include "world/turn_indicators.h"

namespace game {

namespace {
constexpr const char* kLand = "Terrain";
}

void CollisionControls::onContactEnter(const engine::Collision& collision) {
  // Every strike starts its own run; the wheels on the grass or the belly
  // over a hump are no crash.
  if (collision.other->tag() != kLand) return;
  if (!crashRules_.strikes(collision, object().rotation())) return;
  // Said in the log, so that a report of a crash says what it was.
  if (collision.measured)
    engine::Log::get().info("crash: the bus struck the land at " +
                            std::to_string(int(collision.speed * 3.6f)) + " km/h");
  startRoutine("Crash", Crash(collision));
}

void CollisionControls::fixedUpdate() {
  if (wrecked_) return;
  const engine::GameObject& bus = object();
  const vehicle::Vehicle* drive = bus.getComponent<vehicle::Vehicle>().tryGet();
  const engine::Rigidbody* body = bus.getComponent<engine::Rigidbody>().tryGet();
  // Headless scripts have no wheels: only the contacts they tell can wreck the bus.
  if (!drive || !body || drive->wheelStates().empty()) return;
  bool anyDown = false;
  std::size_t onRoad = 0;
  engine::Ref<engine::GameObject> land;
  for (const engine::WheelState& w : drive->wheelStates()) {
    const engine::GameObject* g = w.ground.tryGet();
    if (!g) continue;
    anyDown = true;
    if (g->tag() == kLand)
      land = w.ground;
    else
      ++onRoad;
  }
  bool held = body->constraints == engine::Rigidbody::kFreezeAll || !drive->controllable;
  // Cutting a corner over the grass keeps half the bus on the road; a bus with
  // most of its wheels off it (or in the air) has left the road.
  offRoad_.step(onRoad * 2 >= drive->wheelStates().size(), held,
                float(engine::Clock::seconds(engine::Clock::kFixedStepTicks)));
  const char* what = nullptr;
  if (crashRules_.rolledOver(bus.rotation()))
    what = "crash: the bus rolled over";
  else if (crashRules_.falling(anyDown, body->velocity))
    what = "crash: the bus fell";
  else if (offRoad_.seconds() >= crashRules_.offRoadSeconds)
    what = "crash: the bus left the road";
  if (!what) return;
  engine::Log::get().info(what);
  wrecked_ = true;
  engine::Collision cube;
  cube.other = land;
  startRoutine("Crash", Crash(cube));
}

engine::Routine CollisionControls::Crash(engine::Collision) {
  vehicle::playerVehicle().child(14).setActive(false);
  vehicle::dashboard().enabled = false;
  GameManager::Instance->ControlBtn->setActive(false);
  Blast->setActive(true);
  GameManager::Instance->BusBlast->play();
  GameManager::Instance->CheeringSound->play();
  Body->material = Texture;
  if (auto* lamps = vehicle::playerVehicle().getComponent<TailLamps>().tryGet())
    lamps->burnOut(Texture);
  if (auto* indicators = vehicle::playerVehicle().getComponent<TurnIndicators>().tryGet())
    indicators->burnOut(Texture);
  engine::gameClock().setTimeScale(0.3f);
  co_await engine::wait(0.4);
  Smoke->setActive(true);
  co_await engine::wait(0.6);
  GameManager::Instance->LevelFailed();
}

}  // namespace game
