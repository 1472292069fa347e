#include "packages/traffic/traffic_driver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/components/animator.h"
#include "engine/components/box_collider.h"
#include "engine/components/rigidbody.h"
#include "engine/runtime.h"

namespace traffic {

namespace {

constexpr float kPlanBrake = 3;     // m/s², how hard it plans to slow down
constexpr float kMaxBrake = 6;      // m/s², the most it brakes
constexpr float kMaxAccel = 2.5f;   // m/s²
constexpr float kPedalGain = 4;     // m/s² for each m/s off its speed
constexpr float kCoast = 0.3f;      // m/s too fast before it brakes
constexpr float kStill = 0.3f;      // m/s: standing, as far as the brakes care
constexpr float kMaxSteer = 0.55f;  // radians
constexpr float kSteerRate = 1.5f;  // radians per second
constexpr float kBarrierGap = 2;    // metres its nose stops short of a closed barrier
constexpr float kCommitGap = 6.5f;  // metres from an open barrier it goes through whatever
constexpr float kRunOut = 3;        // metres past the lane's end its nose may roll
constexpr const char* kBarrierTags[] = {"BarrierTraffic", "6thPost"};
constexpr const char* kBarrierOpen = "Barrier UP";
constexpr const char* kPlayerTag = "Player";  // the player's bus

float dot(engine::Vec3 a, engine::Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The speed from which it can still keep `room` metres clear of a thing
// moving at `ahead` m/s, and keep `headway` seconds of its speed besides.
float safeSpeed(float room, float ahead, float headway) {
  if (room <= 0) return 0;
  float v = std::sqrt(std::max(ahead, 0.0f) * std::max(ahead, 0.0f) + 2 * kPlanBrake * room);
  return headway > 0 ? std::min(v, room / headway) : v;
}

}  // namespace

const engine::ClassInfo& TrafficDriver::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<TrafficDriver, engine::Behaviour>("TrafficDriver")
          .field("lane", &TrafficDriver::lane)
          .field("minGap", &TrafficDriver::minGap)
          .field("headway", &TrafficDriver::headway)
          .field("wheelRadius", &TrafficDriver::wheelRadius)
          .property("speed", {engine::FieldKind::Float},
                    [](const TrafficDriver& d) { return engine::Value(d.speedKmh()); })
          .build();
  return info;
}

engine::VehicleSetup TrafficDriver::setup() const {
  const engine::GameObject& o = object();
  engine::Vec3 size{1.8f, 1.4f, 4.2f};
  if (const auto* box = o.getComponent<engine::BoxCollider>().tryGet()) size = box->size;
  // Hubs a little inside the body's corners, unless its wheels mark where the
  // front ones are; the rear axle mirrors the front.
  float halfTrack = size.x * 0.5f - 0.1f, hub = -size.y * 0.5f + 0.2f, axle = size.z * 0.5f - 0.8f;
  float marks = 0, x = 0, y = 0, z = 0;
  for (int i = 0; i < o.childCount(); ++i) {
    const engine::GameObject& c = o.child(i);
    if (!c.getComponent<TrafficWheel>().tryGet()) continue;
    engine::Vec3 p = c.localPosition();
    x += std::abs(p.x), y += p.y, z += std::abs(p.z), marks += 1;
  }
  if (marks > 0) halfTrack = x / marks, hub = y / marks, axle = z / marks;

  engine::VehicleSetup s;
  s.suspensionRest = 0.2f;
  s.suspensionTravel = 0.2f;
  for (float at : {axle, -axle})
    for (float side : {-halfTrack, halfTrack})
      s.wheels.push_back({{side, hub, at}, wheelRadius, at > 0, at < 0});
  return s;
}

void TrafficDriver::markWheels() {
  marks_.assign(setup_.wheels.size(), {});
  const engine::GameObject& o = object();
  for (int i = 0; i < o.childCount(); ++i) {
    const engine::GameObject& c = o.child(i);
    engine::Ref<TrafficWheel> mark = c.getComponent<TrafficWheel>();
    if (!mark.valid()) continue;
    engine::Vec3 p = c.localPosition();
    std::size_t nearest = 0;
    float best = std::numeric_limits<float>::max();
    for (std::size_t w = 0; w < setup_.wheels.size(); ++w) {
      engine::Vec3 d = setup_.wheels[w].hub - p;
      float dd = d.x * d.x + d.z * d.z;
      if (dd < best) best = dd, nearest = w;
    }
    marks_[nearest] = mark;
  }
}

void TrafficDriver::start() {
  setup_ = setup();
  commands_.assign(setup_.wheels.size(), {});
  markWheels();
  engine::Runtime::get().physics().setVehicle(object(), setup_);
}

float TrafficDriver::barrierSpeed(const LanePath& path, const Footprint& me) {
  float nose = me.place.along + me.halfLength;
  float v = std::numeric_limits<float>::infinity();
  for (const char* tag : kBarrierTags) {
    engine::GameObject* b = engine::world().findWithTag(tag).tryGet();
    const engine::Animator* a = b ? b->getComponent<engine::Animator>().tryGet() : nullptr;
    if (!a) continue;
    LanePath::Place p = path.locate(b->position());
    float gap = p.along - nose;
    if (gap < 0 || !inWay(p, me)) {
      if (committed_ == b->self()) committed_.reset();
      continue;
    }
    bool open = a->state == kBarrierOpen;
    // This close to an open barrier it drives through even if the barrier
    // starts to close: stopping now would leave it standing in the volume
    // that raised the barrier, where nothing raises it again.
    if (open && gap < kCommitGap) committed_ = b->self();
    if (open || committed_ == b->self()) continue;
    v = std::min(v, safeSpeed(gap - kBarrierGap, 0, headway));
  }
  return v;
}

float TrafficDriver::allowedSpeed(const LanePath& path, const Footprint& me) {
  float nose = me.place.along + me.halfLength;
  float v = path.speedAt(me.place.along);
  // Past the lane's end it rolls to a stop a little way on, where the road's
  // end barrier takes it off the road.
  v = std::min(v, safeSpeed(path.length() + kRunOut - nose, 0, 0));

  others_.clear();
  engine::World& world = engine::world();
  for (engine::Component* c : world.componentsOf(TrafficDriver::staticClass())) {
    engine::GameObject* car = c->gameObject().tryGet();
    if (car && car != &object() && car->activeInHierarchy()) others_.push_back(car);
  }
  if (engine::GameObject* bus = world.findWithTag(kPlayerTag).tryGet()) others_.push_back(bus);
  Hazard ahead = nearestAhead(path, me, others_);
  v = std::min(v, safeSpeed(ahead.gap - minGap, ahead.speed, headway));
  return std::min(v, barrierSpeed(path, me));
}

float TrafficDriver::steerAt(const LanePath& path, const Footprint& me) const {
  // At a point ahead on the lane, farther the faster it goes, on the arc
  // that takes it there.
  const engine::GameObject& o = object();
  float ahead = std::clamp(4 + std::abs(speed_) * 0.8f, 6.0f, 18.0f);
  engine::Vec3 to = path.pointAt(me.place.along + ahead) - o.position();
  engine::Quat r = o.rotation();
  float x = dot(to, r.rotate({1, 0, 0})), z = dot(to, r.rotate({0, 0, 1}));
  if (z <= 0) return x >= 0 ? kMaxSteer : -kMaxSteer;  // facing away: full lock round
  float base = setup_.wheels.front().hub.z - setup_.wheels.back().hub.z;
  return std::clamp(std::atan(2 * base * x / (x * x + z * z)), -kMaxSteer, kMaxSteer);
}

void TrafficDriver::pedals(float target, float mass) {
  float drive = 0, brake = 0, error = target - speed_;
  if (target < kStill)
    brake = mass * kMaxBrake;  // no room left, or standing: held on its brakes
  else if (error > 0)
    drive = mass * std::min(error * kPedalGain, kMaxAccel);
  else if (error < -kCoast)
    brake = mass * std::min(-error * kPedalGain, kMaxBrake);
  float driven = 0;
  for (const auto& w : setup_.wheels) driven += w.driven ? 1 : 0;
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    const engine::WheelSetup& w = setup_.wheels[i];
    commands_[i].engineForce = w.driven ? drive / std::max(driven, 1.0f) : 0;
    commands_[i].brake = brake / float(commands_.size());
    commands_[i].steer = w.steered ? steer_ : 0;
  }
}

void TrafficDriver::fixedUpdate() {
  engine::GameObject& o = object();
  engine::PhysicsBackend& physics = engine::Runtime::get().physics();
  // Without a physics world the car stays where the game and scripts put it.
  if (!physics.wheels(o, wheels_) || wheels_.size() != commands_.size()) return;
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    commands_[i].load = 0;
    TrafficWheel* w = marks_[i].tryGet();
    if (!w) continue;
    w->compression = std::clamp(wheels_[i].compression / setup_.suspensionTravel, 0.0f, 1.0f);
    // The anti-roll bar gives the more compressed wheel the positive force
    // and means it to hold that side up: a lift, not a load.
    commands_[i].load = -w->antiRollForce;
  }
  engine::Rigidbody* body = o.getComponent<engine::Rigidbody>().tryGet();
  if (!body) return;
  speed_ = dot(body->velocity, o.rotation().rotate({0, 0, 1}));

  float target = 0, steer = 0;
  LanePath path;
  if (const TrafficLane* l = lane.tryGet()) path = LanePath::of(*l);
  if (path.drivable()) {
    Footprint me = footprintOn(path, o);
    target = allowedSpeed(path, me);
    steer = steerAt(path, me);
  }
  float step = kSteerRate * float(engine::Clock::seconds(engine::Clock::kFixedStepTicks));
  steer_ += std::clamp(steer - steer_, -step, step);
  pedals(target, body->mass);
  physics.driveWheels(o, commands_);
}

}  // namespace traffic
