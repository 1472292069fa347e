#include "world/driving_record.h"

#include <algorithm>
#include <cmath>

#include "engine/components/rigidbody.h"
#include "engine/runtime.h"
#include "packages/roads/road.h"
#include "packages/vehicle/vehicle.h"
#include "world/parking_points.h"

namespace game {

namespace {
constexpr const char* kLand = "Terrain";
constexpr const char* kCar = "TrafficCar";

// The road and the land are what the bus drives on, never scenery it hits.
bool isGround(const engine::GameObject& o) {
  return o.tag() == kLand || o.getComponent<roads::Road>().tryGet();
}
}  // namespace

const engine::ClassInfo& DrivingRecord::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<DrivingRecord, engine::Behaviour>("DrivingRecord")
          .staticField("Instance", &DrivingRecord::Instance)
          .field("hardBrake", &DrivingRecord::hardBrake)
          .field("bayHalfWidth", &DrivingRecord::bayHalfWidth)
          .field("bayHalfLength", &DrivingRecord::bayHalfLength)
          .field("touchedCar", &DrivingRecord::touchedCar)
          .field("touchedScenery", &DrivingRecord::touchedScenery)
          .field("hardBraked", &DrivingRecord::hardBraked)
          .field("hardest", &DrivingRecord::hardest)
          .build();
  return info;
}

void DrivingRecord::onContactEnter(const engine::Collision& collision) {
  // A bus standing on its wheels touches nothing.
  if (collision.wheels) return;
  const engine::GameObject* other = collision.other.tryGet();
  if (!other || isGround(*other)) return;
  if (other->tag() == kCar)
    touchedCar = true;
  else
    touchedScenery = true;
}

bool DrivingRecord::inBay() const {
  const ParkingPoints* points = ParkingPoints::Instance.tryGet();
  if (!points) return false;
  // The bay shown is the stop the bus is heading for.
  for (const engine::Ref<engine::GameObject>& mark :
       {points->ParkingPoint1, points->ParkingPoint2}) {
    const engine::GameObject* m = mark.tryGet();
    if (!m || !m->activeInHierarchy()) continue;
    engine::Vec3 local = m->rotation().inverse().rotate(object().position() - m->position());
    if (std::fabs(local.x) <= bayHalfWidth && std::fabs(local.z) <= bayHalfLength) return true;
  }
  return false;
}

void DrivingRecord::fixedUpdate() {
  constexpr std::size_t kWindowSteps = 25;  // half a second of physics steps
  const vehicle::Vehicle* drive = object().getComponent<vehicle::Vehicle>().tryGet();
  const engine::Rigidbody* body = object().getComponent<engine::Rigidbody>().tryGet();
  if (!drive || !body) return;
  // The game parking the bus at a stop stops it dead: that is no braking of
  // the driver's, so the measure starts again once the bus drives freely.
  if (body->constraints == engine::Rigidbody::kFreezeAll || !drive->controllable) {
    speeds_.clear();
    return;
  }
  speeds_.push_back(drive->speedKmh());
  if (speeds_.size() > kWindowSteps + 1) speeds_.pop_front();
  if (speeds_.size() <= kWindowSteps || speeds_.front() <= 0 || !inBay()) return;
  const float seconds =
      float(engine::Clock::seconds(engine::Clock::kFixedStepTicks)) * kWindowSteps;
  const float slowing = (speeds_.front() - speeds_.back()) / 3.6f / seconds;
  hardest = std::max(hardest, slowing);
  if (slowing > hardBrake) hardBraked = true;
}

}  // namespace game
