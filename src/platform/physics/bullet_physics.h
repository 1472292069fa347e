#pragma once

#include <memory>

#include "engine/backends/physics_backend.h"
#include "engine/world.h"

namespace platform {

// The physics world: a body for every rigid body and every collider of the
// scene, and for the road triangles and land heights of its generated
// meshes, stepped at the engine's fixed step. Poses go both ways: a move the
// game makes (a teleport to a marker) moves the body and clears its velocity,
// and after a step the moving bodies move their objects. Trigger and contact
// changes go to the scene's handlers after each step; a volume whose object
// is not shown or whose collider is switched off is never met.
class BulletPhysics : public engine::PhysicsBackend, public engine::ComponentListener {
 public:
  explicit BulletPhysics(engine::World& world);
  ~BulletPhysics() override;
  BulletPhysics(const BulletPhysics&) = delete;
  BulletPhysics& operator=(const BulletPhysics&) = delete;

  void step(engine::World& world, double seconds) override;
  void setVehicle(engine::GameObject& chassis, const engine::VehicleSetup& setup) override;
  void driveWheels(const engine::GameObject& chassis,
                   const std::vector<engine::WheelCommand>& wheels) override;
  bool wheels(const engine::GameObject& chassis,
              std::vector<engine::WheelState>& out) const override;
  void present(engine::World& world, double fraction) override;
  void meet(engine::GameObject& a, engine::GameObject& b, bool trigger, bool touching) override;
  void componentAdded(engine::Component& c) override;
  void componentRemoved(engine::Component& c) override;

 private:
  struct Impl;  // keeps the physics library's headers out of includers
  engine::World& world_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
