#include "level/parked_bus.h"

#include "packages/vehicle/horn.h"
#include "packages/vehicle/vehicle.h"
#include "world/collision_controls.h"
#include "world/driving_record.h"
#include "world/turn_indicators.h"

namespace game {

namespace {
// What of the bus would still answer the player or the road once it stands:
// its rules of the run (triggers, contacts, crashes, the record of the
// drive), the indicators' relay and the horn on its key.
std::vector<engine::Ref<engine::Behaviour>> answering(const engine::GameObject& bus) {
  std::vector<engine::Ref<engine::Behaviour>> found;
  auto keep = [&](engine::Ref<engine::Behaviour> b) {
    if (b.valid()) found.push_back(b);
  };
  keep(bus.getComponent<CollisionControls>());
  keep(bus.getComponent<DrivingRecord>());
  keep(bus.getComponent<TurnIndicators>());
  for (int i = 0; i < bus.childCount(); ++i) keep(bus.child(i).getComponent<vehicle::Horn>());
  return found;
}
}  // namespace

void ParkedBus::park(engine::GameObject& bus, const engine::GameObject& place) {
  release();
  bus_ = bus.self();
  wasActive_ = bus.activeSelf();
  // Met by nothing: standing in the finish's own volume, it would finish the
  // level again, and the traffic would have it to hit.
  auto& collider = bus.component<engine::BoxCollider>();
  colliderOn_ = collider.enabled;
  collider.enabled = false;
  auto& body = bus.component<engine::Rigidbody>();
  constraints_ = body.constraints;
  body.constraints = engine::Rigidbody::kFreezeAll;
  body.velocity = {};
  body.angularVelocity = {};
  auto& drive = bus.component<vehicle::Vehicle>();
  engineRunning_ = drive.engineRunning;
  controllable_ = drive.controllable;
  drive.engineRunning = false;
  drive.controllable = false;
  if (TurnIndicators* lamps = bus.getComponent<TurnIndicators>().tryGet(); lamps && lamps->side)
    lamps->Off();
  held_ = answering(bus);
  for (const auto& b : held_) b->setEnabled(false);
  bus.placeAt(place);
  bus.setActive(true);
}

void ParkedBus::release() {
  engine::GameObject* bus = bus_.tryGet();
  bus_ = {};
  if (!bus) return;
  // Off first, as it was, so that nothing of it wakes while it is put back.
  bus->setActive(wasActive_);
  for (const auto& b : held_)
    if (engine::Behaviour* held = b.tryGet()) held->setEnabled(true);
  held_.clear();
  if (auto* collider = bus->getComponent<engine::BoxCollider>().tryGet())
    collider->enabled = colliderOn_;
  if (auto* body = bus->getComponent<engine::Rigidbody>().tryGet())
    body->constraints = constraints_;
  if (auto* drive = bus->getComponent<vehicle::Vehicle>().tryGet()) {
    drive->engineRunning = engineRunning_;
    drive->controllable = controllable_;
  }
}

}  // namespace game
