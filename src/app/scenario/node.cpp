/*
 * Builds the nodes a path walk can end on and renders them as text. Reflected values enter through
 * fromValue, which looks a handle up by index and generation and goes on to ofObject or
 * ofComponent, or to none when the lookup finds nothing. Values that are neither handles nor none
 * stay plain value nodes.
 */
#include "app/scenario/node.h"

#include "engine/components/material.h"
#include "engine/object.h"
#include "engine/world.h"

namespace scenario {

Node Node::ofObject(engine::GameObject& o) {
  Node n;
  n.kind = Kind::Object;
  n.object = &o;
  return n;
}

Node Node::ofComponent(engine::Component& c) {
  Node n;
  n.kind = Kind::Component;
  n.component = &c;
  n.cls = &c.classInfo();
  // Null when the component's object cannot be reached, so asObject may return null for a
  // component node too; text() then leaves out the "of #" part.
  n.object = c.gameObject().tryGet();
  return n;
}

Node Node::fromValue(const engine::Value& v, bool angles) {
  if (v.is<engine::Handle>()) {
    const engine::Handle& h = v.as<engine::Handle>();
    if (h.empty()) return none();
    if (h.kind == engine::Handle::Kind::Object) {
      engine::GameObject* o = engine::Handles::object(h.index, h.generation);
      return o ? ofObject(*o) : none();
    }
    engine::Component* c = engine::Handles::component(h.index, h.generation);
    return c ? ofComponent(*c) : none();
  }
  if (v.isNone()) return none();
  return ofValue(v, angles);
}

engine::GameObject* Node::asObject() const {
  return object;
}

std::string Node::text() const {
  switch (kind) {
    case Kind::Value:
      if (value.is<std::string>()) return "\"" + value.as<std::string>() + "\"";
      return engine::toText(value);
    case Kind::Object:
      return "#" + object->name();
    case Kind::Component:
      // Compares for exactly this class, which is what makes the cast below valid.
      if (cls == &engine::Material::staticClass())
        return "material \"" + static_cast<engine::Material*>(component)->name + "\"";
      return cls->name + (object ? " of #" + object->name() : "");
    case Kind::Class:
      return "class " + cls->name + " (no live instance)";
    case Kind::Special:
      return "(a root)";
    case Kind::None:
      return "none";
    case Kind::Absent:
      return "absent";
  }
  return "?";
}

}  // namespace scenario
