#pragma once

#include <string>

#include "app/scenario/path.h"
#include "engine/value.h"

namespace engine {
class GameObject;
class Component;
struct ClassInfo;
}  // namespace engine

namespace scenario {

// Where a path walk has got to: a plain value, a scene object, a component,
// a class without a live instance, one of the special roots, or nothing.
struct Node {
  enum class Kind { Value, Object, Component, Class, Special, None, Absent };
  Kind kind = Kind::None;
  engine::Value value;
  engine::GameObject* object = nullptr;
  engine::Component* component = nullptr;
  const engine::ClassInfo* cls = nullptr;
  Path::Root special = Path::Root::Time;
  bool angles = false;  // rotations compare modulo 360
  std::string missing;  // for None: what is not there, when that says more than "none"

  static Node ofValue(engine::Value v, bool angles = false) {
    Node n;
    n.kind = Kind::Value;
    n.value = std::move(v);
    n.angles = angles;
    return n;
  }
  static Node none() { return Node{}; }
  static Node absent() {
    Node n;
    n.kind = Kind::Absent;
    return n;
  }
  static Node ofObject(engine::GameObject& o);
  static Node ofComponent(engine::Component& c);
  // A reflected value: references become the object or component they reach.
  static Node fromValue(const engine::Value& v, bool angles = false);

  bool isReference() const { return kind == Kind::Object || kind == Kind::Component; }
  // The object a reference node stands for (a component's own object).
  engine::GameObject* asObject() const;
  // The value as the output shows it.
  std::string text() const;
};

}  // namespace scenario
