#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/reflection.h"
#include "engine/routine.h"

namespace engine {

class GameObject;

// What a behaviour learns of a trigger or contact: the other body's object
// and, for a contact the physics saw, how the two met.
struct Collision {
  Ref<GameObject> other;
  // Only wheels meet: a vehicle standing on the ground, not a body against a body.
  bool wheels = false;
  // The physics measured the meeting; a script saying that two things met
  // gives no measure.
  bool measured = false;
  Vec3 normal;      // world, from the other towards the receiver
  float speed = 0;  // metres per second they closed along the normal as they met
};

// Base of every game class placed in a scene. The engine calls its hooks at
// fixed moments of the frame, each guarded so that a missing reference ends only
// that call.
class Behaviour : public Component {
  ENGINE_COMPONENT(Behaviour)

 public:
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // When the object first becomes active in the scene, before any start.
  virtual void awake() {}
  virtual void onEnable() {}
  // Before the first update, or at the first enabling of a disabled behaviour.
  virtual void start() {}
  virtual void update() {}
  // Every physics step (0.02 s of game time).
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}
  virtual void onTriggerEnter(const Collision&) {}
  virtual void onTriggerExit(const Collision&) {}
  virtual void onContactEnter(const Collision&) {}
  virtual void onContactExit(const Collision&) {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  // Runs the routine at once up to its first wait; it then belongs to this
  // behaviour's object and ends with its deactivation or destruction.
  void startRoutine(const char* name, Routine routine);
  void stopRoutines();
  // The delayed call by name: method() of this behaviour after that much game time.
  void invoke(std::string_view method, double seconds);

  bool started() const { return started_; }

 private:
  friend class World;
  friend class Scheduler;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  std::vector<std::uint32_t> runs_;  // scheduler slots of this behaviour's routines
};

}  // namespace engine
