/*
 * Answers lookups by name in the class tables and keeps the registry that maps class names to
 * those tables. Member lookups and isA() climb the base links from the class itself upwards, so
 * the base chain must end in null. The registry holds plain pointers, so a registered table must
 * stay alive and in place.
 */
#include "engine/reflection.h"

#include "engine/log.h"
#include "engine/object.h"

namespace engine {

const char* kindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool:
      return "a boolean";
    case FieldKind::Int:
      return "an integer";
    case FieldKind::Float:
      return "a number";
    case FieldKind::String:
      return "a string";
    case FieldKind::Vec2:
      return "a 2D vector";
    case FieldKind::Vec3:
      return "a 3D vector";
    case FieldKind::Color:
      return "a colour";
    case FieldKind::ObjectRef:
      return "an object reference";
    case FieldKind::ComponentRef:
      return "a component reference";
    case FieldKind::Binding:
      return "a handler binding";
    case FieldKind::List:
      return "a list";
  }
  return "a value";
}

namespace {
// Shared by fields, statics and methods; the first entry of a repeated name wins.
template <class F>
const F* findIn(const std::vector<F>& items, std::string_view n) {
  for (const auto& f : items)
    if (f.name == n) return &f;
  return nullptr;
}
}  // namespace

// The nearest class is searched first, so a derived field hides a base field of the same name.
const FieldInfo* ClassInfo::field(std::string_view n) const {
  for (const ClassInfo* c = this; c; c = c->base)
    if (const FieldInfo* f = findIn(c->fields, n)) return f;
  return nullptr;
}

const FieldInfo* ClassInfo::staticField(std::string_view n) const {
  for (const ClassInfo* c = this; c; c = c->base)
    if (const FieldInfo* f = findIn(c->statics, n)) return f;
  return nullptr;
}

const MethodInfo* ClassInfo::method(std::string_view n) const {
  for (const ClassInfo* c = this; c; c = c->base)
    if (const MethodInfo* m = findIn(c->methods, n)) return m;
  return nullptr;
}

// Compares table addresses, not names, so staticClass() must return the same table on each call. A
// class counts as its own kind.
bool ClassInfo::isA(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->base)
    if (c == &other) return true;
  return false;
}

ClassRegistry& ClassRegistry::get() {
  static ClassRegistry registry;
  return registry;
}

void ClassRegistry::add(const ClassInfo& info) {
  // emplace leaves an existing entry alone, so adding the same table again is harmless and silent,
  // while a different one under that name is logged and dropped.
  auto [it, added] = classes_.emplace(info.name, &info);
  // Two classes of one name would make scene files mean one or the other.
  if (!added && it->second != &info)
    Log::get().error("two classes are named " + info.name + "; the first one stays");
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassRegistry::all() const {
  std::vector<const ClassInfo*> out;
  // The map is ordered, so the classes come out sorted by name.
  for (const auto& [name, info] : classes_) out.push_back(info);
  return out;
}

namespace detail {
// Overload resolution prefers this plain function to the template, which would mark the handle as
// a component.
Handle handleOf(const Ref<GameObject>& r) {
  return {Handle::Kind::Object, r.index(), r.generation()};
}
}  // namespace detail

}  // namespace engine
