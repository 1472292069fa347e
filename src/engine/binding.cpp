/*
 * Looks up the target and its operation by name at each call, so a target that has gone, or a
 * class without that operation, costs one warning and no call.
 */
#include "engine/binding.h"

#include "engine/behaviour.h"
#include "engine/guard.h"
#include "engine/log.h"
#include "engine/reflection.h"

namespace engine {

void Binding::call(const Value& value) const {
  if (!bound()) return;
  Behaviour* b = target_.tryGet();
  if (!b) {
    Log::get().warning("handler " + method_ + ": missing reference: its behaviour is gone");
    return;
  }
  const MethodInfo* m = b->classInfo().method(method_);
  if (!m) {
    Log::get().warning(b->classInfo().name + " has no operation " + method_);
    return;
  }
  // Only a String operation gets the stored argument; any other kind is handed value, even one
  // that takes nothing.
  Value arg = m->arg == ArgKind::String ? Value(argument_) : value;
  guarded(b->classInfo().name, m->name, [&] { m->invoke(*b, arg); });
}

BindingValue Binding::toValue() const {
  return {{Handle::Kind::Component, target_.index(), target_.generation()}, method_, argument_};
}

void Binding::assign(const BindingValue& v) {
  target_ = Ref<Behaviour>(v.target.index, v.target.generation);
  method_ = v.method;
  argument_ = v.argument;
}

}  // namespace engine
