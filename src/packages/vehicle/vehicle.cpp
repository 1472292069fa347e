#include "packages/vehicle/vehicle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/components/rigidbody.h"
#include "engine/components/surface.h"
#include "engine/runtime.h"
#include "packages/vehicle/controls.h"
#include "packages/vehicle/route.h"

namespace vehicle {

const engine::ClassInfo& Vehicle::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<Vehicle, engine::Behaviour>("Vehicle")
          .field("player", &Vehicle::player)
          .field("engineRunning", &Vehicle::engineRunning)
          .field("controllable", &Vehicle::controllable)
          .field("gear", &Vehicle::gear)
          .field("wheelRadius", &Vehicle::wheelRadius)
          .field("track", &Vehicle::track)
          .field("hubHeight", &Vehicle::hubHeight)
          .field("frontAxle", &Vehicle::frontAxle)
          .field("rearAxle", &Vehicle::rearAxle)
          .field("rearAxles", &Vehicle::rearAxles)
          .field("rearAxleGap", &Vehicle::rearAxleGap)
          .field("handbrake", &Vehicle::handbrake)
          .field("fuel", &Vehicle::fuel)
          .property("speed", {engine::FieldKind::Float},
                    [](const Vehicle& v) { return engine::Value(v.speedKmh()); })
          .property("rpm", {engine::FieldKind::Float},
                    [](const Vehicle& v) { return engine::Value(v.rpm()); })
          .build();
  return info;
}

engine::VehicleSetup Vehicle::setup() const {
  engine::VehicleSetup s;
  s.friction = grip_;
  auto axle = [&](float z, bool front) {
    for (float x : {-track * 0.5f, track * 0.5f})
      s.wheels.push_back({{x, hubHeight, z}, wheelRadius, front, !front});
  };
  axle(frontAxle, true);
  for (int i = 0; i < std::max(rearAxles, 1); ++i) axle(rearAxle - rearAxleGap * float(i), false);
  return s;
}

DriveInput Vehicle::driverInput(float speed, bool held) {
  DriveInput in;
  // Only the player's vehicle answers the player's input; the others stand
  // braked until their own driver (traffic, a showroom) moves them.
  if (!player) return in;
  if (!Controls::autopilot) {
    autopilot_.reset();
    const engine::Input& input = engine::input();
    in.throttle = std::max(input.throttle, input.accelerator);
    in.brake = input.brake;
    // NaN fails every comparison, so it is caught before the clamp passes it on.
    float sensitivity = std::isnan(Controls::steeringSensitivity)
                            ? 1.0f
                            : std::clamp(Controls::steeringSensitivity, 0.5f, 2.0f);
    in.steer = std::clamp(input.steer * sensitivity, -1.0f, 1.0f);
    in.steerResponse = sensitivity;
    return in;
  }
  shownRoute(engine::world(), route_);
  const engine::GameObject& o = object();
  VehicleState state{o.position(), o.rotation().rotate({0, 0, 1}), speed, held};
  if (const engine::Rigidbody* body = o.getComponent<engine::Rigidbody>().tryGet();
      body && body->mass > 0)
    state.fullBrake = drivetrain_.tuning().brakeForce / body->mass;
  return autopilot_.step(route_, state,
                         float(engine::Clock::seconds(engine::Clock::kFixedStepTicks)));
}

void Vehicle::start() {
  // Without a physics world (headless scripts) this does nothing, and the
  // vehicle goes where the game and the scripts put it.
  setup_ = setup();
  // Counted from zero, so that running start() again does not add to the old count.
  drivenWheels_ = 0;
  for (const auto& w : setup_.wheels) drivenWheels_ += w.driven ? 1 : 0;
  commands_.resize(setup_.wheels.size());
  engine::Runtime::get().physics().setVehicle(object(), setup_);
}

void Vehicle::refit(DrivetrainTuning drivetrain, float mass, float grip) {
  drivetrain_ = Drivetrain(std::move(drivetrain));
  grip_ = grip;
  if (engine::Rigidbody* body = object().getComponent<engine::Rigidbody>().tryGet())
    body->mass = mass;
  // Once it has wheels the physics builds it again, the new weight with them;
  // before that its start gives it the new ones.
  if (setup_.wheels.empty()) return;
  setup_ = setup();
  engine::Runtime::get().physics().setVehicle(object(), setup_);
}

void Vehicle::fixedUpdate() {
  engine::GameObject& o = object();
  engine::PhysicsBackend& physics = engine::Runtime::get().physics();
  if (!physics.wheels(o, wheels_)) return;
  grounded_ = !wheels_.empty();
  float bumps = 0;
  for (const auto& w : wheels_) {
    grounded_ = grounded_ && w.grounded;
    if (const engine::GameObject* g = w.ground.tryGet())
      if (const engine::Surface* s = g->getComponent<engine::Surface>().tryGet()) bumps += s->bumps;
  }
  engine::Rigidbody* body = o.getComponent<engine::Rigidbody>().tryGet();
  if (!body) return;
  engine::Vec3 forward = o.rotation().rotate({0, 0, 1});
  float speed =
      body->velocity.x * forward.x + body->velocity.y * forward.y + body->velocity.z * forward.z;
  speedKmh_ = speed * 3.6f;
  // Felt fully from about town speed; a bus creeping over the grass hardly rocks.
  shaking_ = wheels_.empty() ? 0
                             : std::clamp(bumps / float(wheels_.size()), 0.0f, 1.0f) *
                                   std::clamp(std::abs(speedKmh_) / 30.0f, 0.0f, 1.0f);

  bool held = body->constraints == engine::Rigidbody::kFreezeAll || !controllable;
  DriveInput in = driverInput(speed, held);
  if (player && Controls::driverTap) Controls::driverTap(in.throttle, in.brake, in.steer);
  in.handbrake = handbrake || !player;
  in.selector = player && !Controls::autopilot ? gear : 0;
  in.running = engineRunning;
  in.controllable = controllable;
  out_ = drivetrain_.step(in, speed, float(engine::Clock::seconds(engine::Clock::kFixedStepTicks)));

  for (std::size_t i = 0; i < commands_.size(); ++i) {
    const engine::WheelSetup& w = setup_.wheels[i];
    engine::WheelCommand& c = commands_[i];
    c.engineForce = w.driven ? out_.engineForce / float(std::max(drivenWheels_, 1)) : 0;
    c.brake = out_.brakeForce / float(commands_.size());
    c.steer = w.steered ? out_.steerRadians : 0;
  }
  physics.driveWheels(o, commands_);
}

engine::GameObject* findPlayerVehicle() {
  // From the world's list of vehicles, not a walk over every object: the
  // cameras, the dashboard and the gauges ask every frame.
  for (engine::Component* c : engine::world().componentsOf(Vehicle::staticClass())) {
    engine::GameObject* o = c->gameObject().tryGet();
    // With several vehicles marked as the player's, the first active one in the world's list wins.
    if (o && o->activeInHierarchy() && static_cast<Vehicle*>(c)->player) return o;
  }
  return nullptr;
}

engine::GameObject& playerVehicle() {
  if (engine::GameObject* o = findPlayerVehicle()) return *o;
  throw engine::MissingReference("the player vehicle (none in the scene)");
}

}  // namespace vehicle
