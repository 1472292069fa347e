/*
 * Carries out what a behaviour can ask of the engine: switching itself on or off, running routines
 * and delaying calls. Enabling goes through the object's world, while routines and delayed calls
 * go to the active Scheduler. Requests that cannot be met are logged as warnings and dropped, so
 * callers get no result to check.
 */
#include "engine/behaviour.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/reflection.h"
#include "engine/scheduler.h"
#include "engine/world.h"

namespace engine {

const ClassInfo& Behaviour::staticClass() {
  static const ClassInfo info = [] {
    ClassInfo i =
        ClassBuilder<Behaviour, Component>("Behaviour")
            .property(
                "enabled", {FieldKind::Bool}, [](const Behaviour& b) { return Value(b.enabled()); },
                [](Behaviour& b, const Value& v) { b.setEnabled(v.as<bool>()); })
            .build();
    i.behaviour = true;
    i.create = nullptr;  // only game classes are placed in scenes
    return i;
  }();
  return info;
}

void Behaviour::setEnabled(bool enabled) {
  // With an object the world makes the change; without one the flag is simply stored.
  if (GameObject* o = gameObject().tryGet()) {
    o->world().setBehaviourEnabled(*this, enabled);
  } else {
    enabled_ = enabled;
  }
}

bool Behaviour::isActiveAndEnabled() const {
  GameObject* o = gameObject().tryGet();
  return enabled_ && o && o->activeInHierarchy();
}

void Behaviour::startRoutine(const char* name, Routine routine) {
  GameObject* o = gameObject().tryGet();
  if (!o || !o->activeInHierarchy() || o->world().tearingDown()) {
    // As on a device: a sequence cannot start on an object that is not in the scene.
    Log::get().warning(classInfo().name + "." + name +
                       ": not started, its object is not active in the scene");
    // The routine was taken by value, so it is destroyed here without being handed to the
    // scheduler.
    return;
  }
  Scheduler::active().start(*this, name, std::move(routine));
}

void Behaviour::stopRoutines() {
  // With no runs the active scheduler is not even looked up.
  if (!runs_.empty()) Scheduler::active().stopAll(*this);
}

void Behaviour::invoke(std::string_view method, double seconds) {
  const MethodInfo* m = classInfo().method(method);
  // The name is resolved now, so a wrong one, or a method that takes an argument, is reported at
  // the call and not after the delay.
  if (!m || m->arg != ArgKind::None) {
    Log::get().warning(classInfo().name + ": no operation '" + std::string(method) +
                       "' to call later");
    return;
  }
  Scheduler::active().invoke(*this, *m, seconds);
}

}  // namespace engine
