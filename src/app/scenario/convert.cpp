/*
 * Turns an operand written in a script into a value of the kind a field holds, or gives a reason
 * why it cannot. The caller resolves a path operand first and passes the node as target. Paths to
 * plain fields copy the node's value, literals are checked against the field's kind, and reference
 * fields go through refValue, which builds a handle. Only a true result makes out usable, since it
 * may be written before a mismatch is found.
 */
#include "app/scenario/convert.h"

#include <cmath>

#include "engine/component.h"
#include "engine/object.h"

namespace scenario {

using engine::FieldKind;
using engine::Value;

namespace {

bool refValue(const engine::FieldType& type, const Node* target, Value& out, std::string& error) {
  // No target and a target that is itself none both empty the field, by way of a default handle,
  // and count as success.
  if (!target || target->kind == Node::Kind::None) {
    out = Value(engine::Handle{});
    return true;
  }
  if (type.kind == FieldKind::ObjectRef) {
    if (!target->object) {
      error = "it leads to no scene object";
      return false;
    }
    out = Value(engine::Handle{engine::Handle::Kind::Object, target->object->self().index(),
                               target->object->self().generation()});
    return true;
  }
  const engine::ClassInfo* want = type.target;
  engine::Component* c = nullptr;
  // A component of the wanted class or one derived from it is taken as it is. Otherwise the object
  // the path leads to is searched, so a path may name the object, or another component on it,
  // instead of the exact one.
  if (target->kind == Node::Kind::Component && target->cls->isA(*want))
    c = target->component;
  else if (target->object)
    c = target->object->findComponent(*want);
  if (!c) {
    error = "it leads to no " + want->name;
    return false;
  }
  out = Value(
      engine::Handle{engine::Handle::Kind::Component, c->handleIndex(), c->handleGeneration()});
  return true;
}

}  // namespace

bool toFieldValue(const engine::FieldType& type, const Operand& w, const Node* target, Value& out,
                  std::string& error) {
  // A path operand stands for its value when the field holds plain values.
  if (w.kind == Operand::Kind::Path && type.kind != FieldKind::ObjectRef &&
      type.kind != FieldKind::ComponentRef) {
    if (!target || target->kind != Node::Kind::Value) {
      error = "'" + w.written + "' is not a value";
      return false;
    }
    out = target->value;
    // An integer is accepted for a float field, but a float is not accepted for an integer field,
    // even when it is whole.
    bool same = (type.kind == FieldKind::Float && (out.is<float>() || out.is<std::int32_t>())) ||
                (type.kind == FieldKind::Int && out.is<std::int32_t>()) ||
                (type.kind == FieldKind::Bool && out.is<bool>()) ||
                (type.kind == FieldKind::String && out.is<std::string>()) ||
                (type.kind == FieldKind::Vec3 && out.is<engine::Vec3>()) ||
                (type.kind == FieldKind::Color && out.is<engine::Color>());
    // The value is converted as well as accepted, so a float field gets a float and not the
    // integer the path held.
    if (type.kind == FieldKind::Float && out.is<std::int32_t>())
      out = Value(float(out.as<std::int32_t>()));
    if (!same) error = "'" + w.written + "' is not " + engine::kindName(type.kind);
    return same;
  }
  auto wrong = [&] {
    error = "'" + w.written + "' is not " + engine::kindName(type.kind);
    return false;
  };
  switch (type.kind) {
    case FieldKind::Bool:
      if (w.kind != Operand::Kind::Bool) return wrong();
      out = Value(w.boolean);
      return true;
    case FieldKind::Int:
      // The checks come before the cast, which is undefined for numbers out of range. 2.5 fails
      // because its floor is 2, 2147483648 is one too large, and NaN fails because it differs from
      // itself.
      if (w.kind != Operand::Kind::Number || w.number != std::floor(w.number) ||
          w.number < -2147483648.0 || w.number > 2147483647.0)
        return wrong();
      out = Value(static_cast<std::int32_t>(w.number));
      return true;
    case FieldKind::Float:
      if (w.kind != Operand::Kind::Number) return wrong();
      out = Value(static_cast<float>(w.number));
      return true;
    case FieldKind::String:
      if (w.kind != Operand::Kind::String) return wrong();
      out = Value(w.text);
      return true;
    case FieldKind::Vec2:
      if (w.kind != Operand::Kind::Vector || w.vector.size() != 2) return wrong();
      out = Value(engine::Vec2{float(w.vector[0]), float(w.vector[1])});
      return true;
    case FieldKind::Vec3:
      if (w.kind != Operand::Kind::Vector || w.vector.size() != 3) return wrong();
      out = Value(engine::Vec3{float(w.vector[0]), float(w.vector[1]), float(w.vector[2])});
      return true;
    case FieldKind::Color:
      // Three parts are enough, with alpha then 1: a vector of 1, 0.5, 0 becomes 1, 0.5, 0, 1.
      // Parts after the fourth are ignored.
      if (w.kind != Operand::Kind::Vector || w.vector.size() < 3) return wrong();
      out = Value(engine::Color{float(w.vector[0]), float(w.vector[1]), float(w.vector[2]),
                                w.vector.size() > 3 ? float(w.vector[3]) : 1.0f});
      return true;
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
      if (w.kind != Operand::Kind::None && w.kind != Operand::Kind::Path) return wrong();
      // A written none passes null whatever target holds, so refValue empties the reference.
      return refValue(type, w.kind == Operand::Kind::None ? nullptr : target, out, error);
    case FieldKind::Binding:
    case FieldKind::List:
      if (w.kind == Operand::Kind::None) {
        // An emptied list is still a list, with no elements, while an emptied binding is a default
        // value.
        out = type.kind == FieldKind::List ? Value(Value::List{}) : Value();
        return true;
      }
      error = "a script can only empty a " + std::string(engine::kindName(type.kind)) + " (none)";
      return false;
  }
  return wrong();
}

}  // namespace scenario
