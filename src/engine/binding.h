#pragma once

#include <string>

#include "engine/ref.h"
#include "engine/value.h"

namespace engine {

class Behaviour;
struct MethodInfo;

// The handler a button or slider calls: an operation of a behaviour by name,
// with the command string the scene gave it.
class Binding {
 public:
  Binding() = default;
  Binding(Ref<Behaviour> target, std::string method, std::string argument = {})
      : target_(target), method_(std::move(method)), argument_(std::move(argument)) {}

  bool bound() const { return !target_.empty() && !method_.empty(); }
  const std::string& method() const { return method_; }
  const std::string& argument() const { return argument_; }
  Ref<Behaviour> target() const { return target_; }

  // Calls the handler, guarded: a missing reference ends only this call. The
  // value is passed to operations that take one (a slider's value); others get
  // the command string.
  void call(const Value& value = {}) const;

  BindingValue toValue() const;
  void assign(const BindingValue& v);

 private:
  Ref<Behaviour> target_;
  std::string method_;
  std::string argument_;
};

}  // namespace engine
