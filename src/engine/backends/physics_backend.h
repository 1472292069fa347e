#pragma once

namespace engine {

class World;

// Moves the bodies of the world at a fixed step and reports trigger and
// contact changes through the world's handlers.
class PhysicsBackend {
 public:
  virtual ~PhysicsBackend() = default;
  virtual void step(World& world, double seconds) = 0;
};

// Moves nothing: scripts say what meets what.
class NullPhysics : public PhysicsBackend {
 public:
  void step(World&, double) override {}
};

}  // namespace engine
