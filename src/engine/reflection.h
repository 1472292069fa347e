#pragma once

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/binding.h"
#include "engine/list.h"
#include "engine/ref.h"
#include "engine/value.h"

namespace engine {

class Component;
class GameObject;
struct ClassInfo;

enum class FieldKind {
  Bool,
  Int,
  Float,
  String,
  Vec2,
  Vec3,
  Color,
  ObjectRef,
  ComponentRef,
  Binding,
  List
};

const char* kindName(FieldKind kind);

// The class a reference field points at, looked up when first asked for: a
// class may hold references to its own kind (its registry slot), so the table
// cannot need the target's table while it is being built.
struct ClassLink {
  const ClassInfo& (*lookup)() = nullptr;
  operator const ClassInfo*() const { return lookup ? &lookup() : nullptr; }
  const ClassInfo* operator->() const { return &lookup(); }
};

// The type of a field: its kind, and for references and lists what they hold.
struct FieldType {
  FieldType(FieldKind k = FieldKind::Int, FieldKind e = FieldKind::Int, ClassLink t = {})
      : kind(k), element(e), target(t) {}
  FieldKind kind = FieldKind::Int;
  FieldKind element = FieldKind::Int;  // lists only
  ClassLink target;                    // component references (of the list's elements too)
};

// One reflected field or property of a component class, or a class-wide field.
struct FieldInfo {
  std::string name;
  FieldType type;
  std::function<Value(const Component*)> get;
  // Empty for read-only properties that the scene cannot set.
  std::function<void(Component*, const Value&)> set;
  // Names reference and list fields after themselves, for missing-reference messages.
  std::function<void(Component*, const char*)> label;
  bool stored = true;  // a plain field rather than a computed property
  // A reference the class cannot do without: a scene that leaves it empty
  // (or does not give it) is refused when it is read.
  bool required = false;
  // The values a scene may give a number field, both ends included: one
  // no screen or scene could need is refused where it is read.
  std::optional<std::pair<float, float>> range;
};

enum class ArgKind { None, String, Float, Int, Bool };

// An operation that buttons, sliders, animation events, delayed calls and
// scenario scripts can call by name.
struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const Value&)> invoke;
};

// The reflection table of one component or behaviour class.
struct ClassInfo {
  std::string name;
  const ClassInfo* base = nullptr;
  bool behaviour = false;
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract classes
  std::vector<FieldInfo> fields;
  std::vector<FieldInfo> statics;
  std::vector<MethodInfo> methods;

  const FieldInfo* field(std::string_view n) const;
  const FieldInfo* staticField(std::string_view n) const;
  const MethodInfo* method(std::string_view n) const;
  bool isA(const ClassInfo& other) const;
};

// Every class the scene loader and the scenario runner know, by name.
class ClassRegistry {
 public:
  static ClassRegistry& get();
  void add(const ClassInfo& info);
  const ClassInfo* find(std::string_view name) const;
  std::vector<const ClassInfo*> all() const;

 private:
  std::map<std::string, const ClassInfo*, std::less<>> classes_;
};

namespace detail {

Handle handleOf(const Ref<GameObject>& r);
template <class C>
Handle handleOf(const Ref<C>& r) {
  return {Handle::Kind::Component, r.index(), r.generation()};
}

template <class M>
struct FieldTraits;

template <class M, FieldKind K>
struct PlainTraits {
  static FieldType type() { return {K}; }
  static Value get(const M& m) { return Value(m); }
  static void set(M& m, const Value& v) { m = v.as<M>(); }
  static void label(M&, const char*) {}
};

template <>
struct FieldTraits<bool> : PlainTraits<bool, FieldKind::Bool> {};
template <>
struct FieldTraits<int> : PlainTraits<int, FieldKind::Int> {};
template <>
struct FieldTraits<float> : PlainTraits<float, FieldKind::Float> {};
template <>
struct FieldTraits<std::string> : PlainTraits<std::string, FieldKind::String> {};
template <>
struct FieldTraits<Vec2> : PlainTraits<Vec2, FieldKind::Vec2> {};
template <>
struct FieldTraits<Vec3> : PlainTraits<Vec3, FieldKind::Vec3> {};
template <>
struct FieldTraits<Color> : PlainTraits<Color, FieldKind::Color> {};

template <>
struct FieldTraits<Binding> {
  static FieldType type() { return {FieldKind::Binding}; }
  static Value get(const Binding& b) { return Value(b.toValue()); }
  static void set(Binding& b, const Value& v) {
    if (v.is<BindingValue>())
      b.assign(v.as<BindingValue>());
    else
      b = Binding();
  }
  static void label(Binding&, const char*) {}
};

template <class C>
struct FieldTraits<Ref<C>> {
  static FieldType type() {
    if constexpr (std::is_same_v<C, GameObject>) {
      return {FieldKind::ObjectRef};
    } else {
      return {FieldKind::ComponentRef, FieldKind::Int, ClassLink{&C::staticClass}};
    }
  }
  static Value get(const Ref<C>& r) { return Value(handleOf(r)); }
  static void set(Ref<C>& r, const Value& v) {
    if (v.isNone()) {
      r.reset();
      return;
    }
    const Handle& h = v.as<Handle>();
    r = Ref<C>(h.index, h.generation);
  }
  static void label(Ref<C>& r, const char* l) { r.setLabel(l); }
};

template <class E>
struct FieldTraits<List<E>> {
  static FieldType type() {
    FieldType e = FieldTraits<E>::type();
    return {FieldKind::List, e.kind, e.target};
  }
  static Value get(const List<E>& l) {
    Value::List out;
    out.reserve(l.items().size());
    for (const E& e : l) out.push_back(FieldTraits<E>::get(e));
    return Value(std::move(out));
  }
  static void set(List<E>& l, const Value& v) {
    l.clear();
    for (const Value& e : v.as<Value::List>()) {
      E item{};
      FieldTraits<E>::set(item, e);
      l.push_back(std::move(item));
    }
    label(l, l.label());
  }
  static void label(List<E>& l, const char* name) {
    l.setLabel(name);
    for (E& e : l) FieldTraits<E>::label(e, name);
  }
};

}  // namespace detail

// Whether a scene must set a reference field (see FieldInfo::required).
enum class Need { Optional, Required };
inline constexpr Need kRequired = Need::Required;

// Builds the reflection table of class T (derived from B) next to the class.
template <class T, class B>
class ClassBuilder {
 public:
  explicit ClassBuilder(std::string name) {
    info_.name = std::move(name);
    info_.base = &B::staticClass();
    info_.behaviour = info_.base->behaviour;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      info_.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
  }

  // A field; `kRequired` marks a reference the class cannot do without.
  template <class M>
  ClassBuilder& field(std::string name, M T::*member, Need need = Need::Optional) {
    using Traits = detail::FieldTraits<M>;
    FieldInfo f;
    f.name = std::move(name);
    f.type = Traits::type();
    f.required = need == Need::Required;
    if (f.required && f.type.kind != FieldKind::ObjectRef && f.type.kind != FieldKind::ComponentRef)
      throw std::logic_error(info_.name + "." + f.name + ": only a reference can be required");
    f.get = [member](const Component* c) { return Traits::get(static_cast<const T*>(c)->*member); };
    f.set = [member](Component* c, const Value& v) { Traits::set(static_cast<T*>(c)->*member, v); };
    f.label = [member](Component* c, const char* l) {
      Traits::label(static_cast<T*>(c)->*member, l);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // Bounds the number field added last (see FieldInfo::range).
  ClassBuilder& range(float least, float most) {
    if (info_.fields.empty() || info_.fields.back().type.kind != FieldKind::Float)
      throw std::logic_error(info_.name + ": only a number field can have a range");
    info_.fields.back().range = std::make_pair(least, most);
    return *this;
  }

  // A computed property; without a setter the scene and scripts can only read it.
  ClassBuilder& property(std::string name, FieldType type, std::function<Value(const T&)> get,
                         std::function<void(T&, const Value&)> set = {}) {
    FieldInfo f;
    f.name = std::move(name);
    f.type = type;
    f.stored = false;
    f.get = [get](const Component* c) { return get(*static_cast<const T*>(c)); };
    if (set) f.set = [set](Component* c, const Value& v) { set(*static_cast<T*>(c), v); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class M>
  ClassBuilder& staticField(std::string name, M* variable) {
    using Traits = detail::FieldTraits<M>;
    FieldInfo f;
    f.name = std::move(name);
    f.type = Traits::type();
    f.get = [variable](const Component*) { return Traits::get(*variable); };
    f.set = [variable](Component*, const Value& v) { Traits::set(*variable, v); };
    info_.statics.push_back(std::move(f));
    return *this;
  }

  ClassBuilder& method(std::string name, void (T::*fn)()) {
    return add(std::move(name), ArgKind::None,
               [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); });
  }
  ClassBuilder& method(std::string name, void (T::*fn)(const std::string&)) {
    return add(std::move(name), ArgKind::String, [fn](Component& c, const Value& v) {
      (static_cast<T&>(c).*fn)(v.is<std::string>() ? v.as<std::string>() : std::string());
    });
  }
  ClassBuilder& method(std::string name, void (T::*fn)(float)) {
    return add(std::move(name), ArgKind::Float, [fn](Component& c, const Value& v) {
      (static_cast<T&>(c).*fn)(v.is<float>() ? v.as<float>() : 0.0f);
    });
  }
  ClassBuilder& method(std::string name, void (T::*fn)(int)) {
    return add(std::move(name), ArgKind::Int, [fn](Component& c, const Value& v) {
      // A slider bound to a whole-number handler passes its value rounded.
      int i = v.is<std::int32_t>() ? v.as<std::int32_t>()
              : v.is<float>()      ? static_cast<int>(std::lround(v.as<float>()))
                                   : 0;
      (static_cast<T&>(c).*fn)(i);
    });
  }
  ClassBuilder& method(std::string name, void (T::*fn)(bool)) {
    return add(std::move(name), ArgKind::Bool, [fn](Component& c, const Value& v) {
      (static_cast<T&>(c).*fn)(v.is<bool>() && v.as<bool>());
    });
  }

  ClassInfo build() { return std::move(info_); }

 private:
  ClassBuilder& add(std::string name, ArgKind arg,
                    std::function<void(Component&, const Value&)> invoke) {
    info_.methods.push_back({std::move(name), arg, std::move(invoke)});
    return *this;
  }

  ClassInfo info_;
};

// Declares the reflection hooks of a component class; the table itself is
// defined in the class's .cpp with ClassBuilder.
#define ENGINE_COMPONENT(T)                               \
 public:                                                  \
  static const ::engine::ClassInfo& staticClass();        \
  const ::engine::ClassInfo& classInfo() const override { \
    return staticClass();                                 \
  }                                                       \
                                                          \
 private:

}  // namespace engine
