#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace engine {

class GameObject;
class World;

// One wheel of a vehicle, as the driving package describes it.
struct WheelSetup {
  Vec3 hub;  // in the chassis object's frame, at rest with the spring unloaded
  float radius = 0.5f;
  bool steered = false;
  bool driven = false;
};

// A vehicle's wheels and springs: a body held up by rays from its hubs.
struct VehicleSetup {
  std::vector<WheelSetup> wheels;
  float suspensionRest = 0.35f;   // spring length at rest, metres
  float suspensionTravel = 0.3f;  // how far it may compress, metres
  float stiffness = 40;           // per unit of the body's mass share
  float dampingCompression = 4;
  float dampingRelaxation = 5;
  float maxSuspensionForce = 100000;  // newtons per wheel: a braking bus loads its front axle
  float friction = 1.4f;
  float rollInfluence = 0.05f;  // below 1 keeps a high body from rolling over in turns
};

// What a wheel is told this step.
struct WheelCommand {
  float engineForce = 0;  // newtons, forward positive
  float brake = 0;        // newtons
  float steer = 0;        // radians, right positive (as the steering input)
  // Newtons pressing the chassis down along this wheel's spring where it
  // stands (negative lifts it): an anti-roll bar acts through its wheels.
  // Nothing while the wheel is off the ground.
  float load = 0;
};

// What a wheel reports after a step.
struct WheelState {
  bool grounded = false;
  float compression = 0;   // metres from its rest length
  float spin = 0;          // radians per second
  Ref<GameObject> ground;  // what it stands on; empty in the air
};

// Moves the bodies of the world at a fixed step and reports trigger and
// contact changes through the world's handlers. Vehicles are bodies with
// wheels; the driving package tells their wheels what to do.
class PhysicsBackend {
 public:
  virtual ~PhysicsBackend() = default;
  virtual void step(World& world, double seconds) = 0;

  // Gives the chassis (an object with a rigid body and a collider) wheels,
  // or new ones; they go with the object.
  virtual void setVehicle(GameObject& chassis, const VehicleSetup& setup) = 0;
  virtual void driveWheels(const GameObject& chassis, const std::vector<WheelCommand>& wheels) = 0;
  // False when the object has no wheels in this world.
  virtual bool wheels(const GameObject& chassis, std::vector<WheelState>& out) const = 0;

  // Once a frame after its steps: moving bodies are shown that far (0..1)
  // from their pose at the last step towards the next, so that motion looks
  // smooth when frames and steps do not line up (slow motion above all).
  virtual void present(World& world, double fraction) = 0;

  // A script says that two objects meet (or part) now, and their handlers
  // have been told: the physics counts them as touching (or not) from here,
  // so that it tells nobody a second time.
  virtual void meet(GameObject& a, GameObject& b, bool trigger, bool touching) = 0;
};

// Moves nothing: scripts say what meets what, and vehicles have no wheels.
class NullPhysics : public PhysicsBackend {
 public:
  void step(World&, double) override {}
  void setVehicle(GameObject&, const VehicleSetup&) override {}
  void driveWheels(const GameObject&, const std::vector<WheelCommand>&) override {}
  bool wheels(const GameObject&, std::vector<WheelState>&) const override { return false; }
  void present(World&, double) override {}
  void meet(GameObject&, GameObject&, bool, bool) override {}
};

}  // namespace engine
