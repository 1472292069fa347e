/*
 * Writes one value from a script into the live game. Walker::set splits off the path's last step
 * as the name to write, walks what comes before it, and picks a setter by the kind of node
 * reached: a field of a class or component, a property of an object, or a setting of the clock.
 * Conversion comes before assignment, so a refused value leaves the game as it was. Failures
 * return false with the reason left in error.
 */
#include <cmath>

#include "app/scenario/convert.h"
#include "app/scenario/walker.h"
#include "engine/components/animator.h"
#include "engine/runtime.h"

namespace scenario {

namespace {

bool setObjectProperty(engine::GameObject& o, const std::string& name, const Operand& w,
                       const Node* target, std::string& error) {
  engine::Value v;
  // Converts to the kind the property takes; v is read only once this has succeeded.
  auto as = [&](engine::FieldKind kind) { return toFieldValue({kind}, w, target, v, error); };
  if (name == "active") {
    if (!as(engine::FieldKind::Bool)) return false;
    o.setActive(v.as<bool>());
  } else if (name == "position" || name == "localPosition") {
    if (!as(engine::FieldKind::Vec3)) return false;
    name == "position" ? o.setPosition(v.as<engine::Vec3>())
                       : o.setLocalPosition(v.as<engine::Vec3>());
  } else if (name == "rotation") {
    if (!as(engine::FieldKind::Vec3)) return false;
    // The script gives Euler degrees, while the object takes a quaternion.
    o.setRotation(engine::Quat::fromEulerDegrees(v.as<engine::Vec3>()));
  } else if (name == "name" || name == "tag") {
    if (!as(engine::FieldKind::String)) return false;
    name == "name" ? o.setName(v.as<std::string>()) : o.setTag(v.as<std::string>());
  } else {
    error = std::string("#").append(o.name()).append(" has no settable property ").append(name);
    return false;
  }
  return true;
}

bool setField(const engine::FieldInfo& f, engine::Component* c, const Operand& w,
              const Node* target, std::string& error) {
  if (!f.set) {
    error = f.name + " can only be read";
    return false;
  }
  engine::Value v;
  if (!toFieldValue(f.type, w, target, v, error)) return false;
  // c is null for class-wide fields, which belong to no instance.
  f.set(c, v);
  return true;
}

}  // namespace

bool Walker::set(const Path& path, const Operand& w, const Node* target, std::string& error) const {
  if (path.steps.empty() || path.steps.back().kind != Path::Step::Kind::Field) {
    error = "set needs a path that ends in a field or property";
    return false;
  }
  const std::string& name = path.steps.back().name;
  Path parentPath = path;
  parentPath.steps.pop_back();

  // Animator.param.NAME: a bool or an int parameter, as the value is.
  if (!parentPath.steps.empty() && parentPath.steps.back().kind == Path::Step::Kind::Field &&
      parentPath.steps.back().name == "param") {
    Path animatorPath = parentPath;
    // For A.param.speed, parentPath is A.param and this second pop leaves A, the animator itself.
    animatorPath.steps.pop_back();
    Walk a = walk(animatorPath);
    // Anything but an animator falls through, so a member that is really called param is walked
    // the ordinary way.
    if (a.ok() && a.node->kind == Node::Kind::Component &&
        a.node->cls->isA(engine::Animator::staticClass())) {
      auto* animator = static_cast<engine::Animator*>(a.node->component);
      // A number counts as an integer when it equals its own floor: 3.0 is set as 3, while 2.5
      // differs from 2 and is refused.
      if (w.kind == Operand::Kind::Bool)
        animator->setBool(name, w.boolean);
      else if (w.kind == Operand::Kind::Number && w.number == std::floor(w.number))
        animator->setInt(name, static_cast<int>(w.number));
      else {
        error = "an animator parameter is a boolean or an integer";
        return false;
      }
      return true;
    }
  }

  Walk parent = walk(parentPath);
  if (!parent.ok()) {
    error = parent.failure();
    return false;
  }
  Node& n = *parent.node;
  switch (n.kind) {
    case Node::Kind::Class:
      if (const engine::FieldInfo* f = n.cls->staticField(name))
        return setField(*f, nullptr, w, target, error);
      error = "no live " + n.cls->name + " and no class-wide field " + name;
      return false;
    case Node::Kind::Component:
      // Names are looked up from the narrowest owner outwards: the instance's field, the
      // class-wide field, then the component's object, so a field called position hides the
      // object's.
      if (const engine::FieldInfo* f = n.cls->field(name))
        return setField(*f, n.component, w, target, error);
      if (const engine::FieldInfo* f = n.cls->staticField(name))
        return setField(*f, nullptr, w, target, error);
      if (n.object) return setObjectProperty(*n.object, name, w, target, error);
      error = n.cls->name + " has no field " + name;
      return false;
    case Node::Kind::Object:
      return setObjectProperty(*n.object, name, w, target, error);
    case Node::Kind::Special:
      if (n.special == Path::Root::Time && name == "scale" && w.kind == Operand::Kind::Number) {
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        if (!(w.number >= 0 && w.number <= engine::Clock::kMaxTimeScale)) {
          error = "a time scale from 0 to 100";
          return false;
        }
        rt_.clock().setTimeScale(float(w.number));
        return true;
      }
      if (n.special == Path::Root::App && name == "frameRate" && w.kind == Operand::Kind::Number) {
        rt_.clock().setTargetFrameRate(int(w.number));
        return true;
      }
      error = path.text + " cannot be set";
      return false;
    default:
      error = "the walk ended on " + n.text() + ", which has no fields";
      return false;
  }
}

}  // namespace scenario
