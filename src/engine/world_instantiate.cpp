/*
 * Copies an object tree in two passes that share one table from old handles to new ones. The first
 * pass creates the objects with blank components and records where each landed; the second carries
 * the field values over, swapping the handles found in the table. Hooks wait until awaken() gets
 * the finished root.
 */
#include <map>
#include <utility>

#include "engine/behaviour.h"
#include "engine/reflection.h"
#include "engine/world.h"

namespace engine {

namespace {

using HandleMap = std::map<std::pair<Handle::Kind, std::uint32_t>, Handle>;

// A field value with its handles into the copied subtree moved to the copies.
Value remapped(const Value& v, const HandleMap& map) {
  // The key leaves out the generation. A handle to something outside the copied subtree is not in
  // the table and stays as it is, so the copy shares that target with the original.
  if (v.is<Handle>()) {
    const Handle& h = v.as<Handle>();
    auto it = map.find({h.kind, h.index});
    return it != map.end() ? Value(it->second) : v;
  }
  if (v.is<BindingValue>()) {
    BindingValue b = v.as<BindingValue>();
    b.target = remapped(Value(b.target), map).as<Handle>();
    return Value(std::move(b));
  }
  if (v.is<Value::List>()) {
    Value::List out;
    for (const Value& e : v.as<Value::List>()) out.push_back(remapped(e, map));
    return Value(std::move(out));
  }
  return v;
}

}  // namespace

GameObject& World::instantiate(const GameObject& prototype, GameObject* parent) {
  HandleMap map;
  std::vector<std::pair<const Component*, Component*>> copies;
  // First the objects and empty components, so that every reference has a target.
  auto copyTree = [&](auto& self, const GameObject& from, GameObject* into) -> GameObject& {
    GameObject& to = createObject(from.name(), into);
    to.setTag(from.tag());
    to.activeSelf_ = from.activeSelf();
    to.setLocalPosition(from.localPosition());
    to.setLocalRotation(from.localRotation());
    map[{Handle::Kind::Object, from.index_}] = {Handle::Kind::Object, to.index_, to.generation_};
    for (const auto& c : from.components()) {
      // A class without a create function gets no copy and no table entry, so references to such a
      // component still lead to the original.
      if (!c->classInfo().create) continue;
      Component& copy = to.addComponent(c->classInfo().create());
      map[{Handle::Kind::Component, c->handleIndex()}] = {
          Handle::Kind::Component, copy.handleIndex(), copy.handleGeneration()};
      copies.emplace_back(c.get(), &copy);
    }
    for (std::uint32_t child : from.children_) self(self, objectAt(child), &to);
    return to;
  };
  GameObject& root = copyTree(copyTree, prototype, parent);
  for (auto [from, to] : copies) {
    // Climbs from the component's own class through its bases, so inherited fields are copied too;
    // "enabled" goes across even when it is not a stored field.
    for (const ClassInfo* info = &from->classInfo(); info; info = info->base)
      for (const FieldInfo& f : info->fields)
        if (f.set && (f.stored || f.name == "enabled")) f.set(to, remapped(f.get(from), map));
  }
  // Must come last: awake and enable hooks then find the fields already filled in.
  awaken(root);
  return root;
}

}  // namespace engine
