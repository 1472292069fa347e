/*
 * Turns a plan into live objects in passes whose order matters. Materials come first with their
 * fields, then objects with their components, then component fields, then sky, ambient and
 * animations, and last the awakening of roots. Built records what each plan index became, so that
 * references stored as indices can be turned into handles once their targets exist.
 */
#include "engine/scene/scene_builder.h"

#include <memory>
#include <vector>

#include "engine/components/material.h"
#include "engine/guard.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine::scene {

namespace {

// What the plan's positions stand for once built (none of it owned here).
struct Built {
  // Each list is filled in plan order, so a plan index is also the index here; skipping an entry
  // would shift every later reference.
  std::vector<Material*> materials;
  std::vector<GameObject*> objects;
  std::vector<std::vector<Component*>> components;  // per object, null where a factory gave nothing

  Handle handleOf(const Component* c) const {
    return c ? Handle{Handle::Kind::Component, c->handleIndex(), c->handleGeneration()} : Handle{};
  }
  // A material index takes precedence over the object and component pair. Null means an empty
  // reference, or a component whose factory gave nothing.
  const Component* componentAt(const PlanTarget& t) const {
    if (t.material >= 0) return materials[static_cast<std::size_t>(t.material)];
    if (t.object < 0 || t.component < 0) return nullptr;
    return components[static_cast<std::size_t>(t.object)][static_cast<std::size_t>(t.component)];
  }

  Value toValue(const PlanValue& v, const FieldType& type) const {
    switch (type.kind) {
      case FieldKind::ObjectRef: {
        // A negative index stands for no target and becomes an empty value.
        if (v.target.object < 0) return {};
        Ref<GameObject> r = objects[static_cast<std::size_t>(v.target.object)]->self();
        return Value(Handle{Handle::Kind::Object, r.index(), r.generation()});
      }
      case FieldKind::ComponentRef: {
        const Component* c = componentAt(v.target);
        return c ? Value(handleOf(c)) : Value();
      }
      case FieldKind::Binding: {
        const Component* c = componentAt(v.target);
        return c ? Value(BindingValue{handleOf(c), v.method, v.argument}) : Value();
      }
      case FieldKind::List: {
        // Each item is converted by the same function under the list's element kind, so a list of
        // component references yields a list of handles.
        FieldType element{type.element, type.element, type.target};
        Value::List items;
        items.reserve(v.items.size());
        for (const PlanValue& item : v.items) items.push_back(toValue(item, element));
        return Value(std::move(items));
      }
      default:
        return v.plain;
    }
  }
};

}  // namespace

void buildScene(const ScenePlan& plan, World& world) {
  Built built;
  for (const PlanMaterial& m : plan.materials) {
    Material& material = world.createMaterial(m.name);
    for (const auto& entry : m.fields) {
      const auto& field = entry.first;
      const auto& value = entry.second;
      guarded("Material", field->name, [&] { field->set(&material, value); });
    }
    built.materials.push_back(&material);
  }
  for (const PlanObject& o : plan.objects) {
    // Indexes only objects already built, so the plan must place a parent before its children.
    GameObject* parent =
        o.parent >= 0 ? built.objects[static_cast<std::size_t>(o.parent)] : nullptr;
    GameObject& object = world.createObject(o.name, parent);
    object.setTag(o.tag);
    object.setActive(o.active);
    object.setLocalPosition(o.position);
    object.setLocalRotation(o.rotation);
    std::vector<Component*>& components = built.components.emplace_back();
    for (const PlanComponent& c : o.components) {
      std::unique_ptr<Component> made = c.type->create();
      // The null keeps later components at their planned index. Otherwise the world's object takes
      // ownership and only a plain pointer is kept.
      components.push_back(made ? &object.addComponent(std::move(made)) : nullptr);
    }
    built.objects.push_back(&object);
  }
  // Fields only once every object exists, so that references can point
  // anywhere in the scene; all before any hook runs.
  for (std::size_t i = 0; i < plan.objects.size(); ++i) {
    const PlanObject& o = plan.objects[i];
    for (std::size_t j = 0; j < o.components.size(); ++j) {
      Component* target = built.components[i][j];
      // Its planned fields are dropped, and references to it come out empty.
      if (!target) continue;
      for (const PlanField& f : o.components[j].fields) {
        Value v = built.toValue(f.value, f.info->type);
        // A game property's setter is game code; it must not stop the build.
        guarded(o.components[j].type->name, f.info->name, [&] { f.info->set(target, v); });
      }
    }
  }
  if (plan.sky >= 0) world.sky = refTo(*built.materials[static_cast<std::size_t>(plan.sky)]);
  // Without a planned value the world keeps the ambient it had.
  if (plan.ambient) world.ambient = *plan.ambient;
  world.animations.merge(plan.animations);
  // Goes through the roots in plan order, after sky, ambient and animations are in place.
  for (std::size_t i = 0; i < plan.objects.size(); ++i)
    if (plan.objects[i].parent < 0) world.awaken(*built.objects[i]);
}

}  // namespace engine::scene
