/*
 * Turns an expanded scene into a plan in which references are indexes instead of paths. plan takes
 * materials and objects in their existing order, so an index into the description's materials or
 * the tree's objects is also the index in the plan. planComponent resolves a component's fields
 * and sorts them, while resolve branches by field kind into references, handlers, lists and plain
 * values. A field that cannot be resolved is left out and the walk goes on, so a plan is fit for
 * use only if the log shows no failure. The description, tree and log are borrowed and must
 * outlive the planner.
 */
#include "engine/scene/scene_planner.h"

#include <algorithm>

#include "engine/scene/field_reader.h"
#include "engine/scene/nearest_name.h"
#include "engine/scene/yaml_node.h"

namespace engine::scene {

namespace {

// Position of the field in its class's table, base classes first: fields are
// applied in this order, whatever the file's, so that a slider's value is
// clamped by its final range.
int fieldOrder(const ClassInfo& type, const FieldInfo* field) {
  // The base links lead upwards from the class, so they are collected and then walked backwards.
  // With 3 fields in the base and 2 in the class, the class's second field gets 3 + 1 = 4. A field
  // found in none of the tables gets the total, here 5, and so sorts last.
  std::vector<const ClassInfo*> chain;
  for (const ClassInfo* c = &type; c; c = c->base) chain.push_back(c);
  int n = 0;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    for (const FieldInfo& f : (*it)->fields) {
      if (&f == field) return n;
      ++n;
    }
  }
  return n;
}

// Completes the message in resolveBinding that says what a method takes.
const char* argumentWord(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "no argument";
    case ArgKind::String:
      return "a string";
    default:
      return "the widget's value";
  }
}

}  // namespace

ScenePlanner::ScenePlanner(const SceneDesc& scene, const SceneTree& tree, ErrorLog& log)
    : scene_(scene), tree_(tree), log_(log), paths_(tree) {}

ScenePlan ScenePlanner::plan(std::string name) {
  ScenePlan p;
  p.name = std::move(name);
  for (const MaterialDesc& m : scene_.materials) p.materials.push_back({m.name, m.fields});
  if (scene_.sky) {
    // An unknown name leaves sky at -1, the same as no sky; the logged error is what tells the two
    // apart.
    p.sky = findMaterial(*scene_.sky);
    if (p.sky < 0)
      log_.add(scene_.skyAt, "sky: unknown material " + quoted(*scene_.sky) +
                                 didYouMean(*scene_.sky, materialNames()));
  }
  p.ambient = scene_.ambient;
  p.objects.reserve(tree_.objects.size());
  for (std::size_t i = 0; i < tree_.objects.size(); ++i) {
    const TreeObject& t = tree_.objects[i];
    PlanObject& o = p.objects.emplace_back();
    o.name = t.name;
    o.tag = t.tag;
    o.active = t.active;
    o.position = t.position;
    o.rotation = Quat::fromEulerDegrees(t.rotation);
    o.parent = t.parent;
    // planComponent returns a component even if some of its fields failed, so positions here match
    // those in the tree. PlanTarget::component is found by searching the tree and depends on that.
    for (const ComponentDesc& c : t.components)
      o.components.push_back(planComponent(c, static_cast<int>(i)));
  }
  return p;
}

PlanComponent ScenePlanner::planComponent(const ComponentDesc& c, int holder) {
  PlanComponent out;
  out.type = c.type;
  for (const FieldDesc& f : c.fields) {
    std::string what = c.type->name + "." + f.info->name;
    // The holder goes along because paths are resolved from the object that holds the field, and
    // because messages name that object when a template wrote the field.
    if (auto v = resolve(f.input, f.info->type, {holder, f.viaTemplate}, what))
      out.fields.push_back({f.info, std::move(*v)});
  }
  std::stable_sort(out.fields.begin(), out.fields.end(),
                   [&](const PlanField& a, const PlanField& b) {
                     return fieldOrder(*c.type, a.info) < fieldOrder(*c.type, b.info);
                   });
  return out;
}

std::optional<PlanValue> ScenePlanner::resolve(const FieldInput& in, const FieldType& type,
                                               Holder holder, const std::string& what) {
  PlanValue out;
  switch (type.kind) {
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
      // An empty path is a valid way to say no target: it succeeds with the indexes at -1, unlike
      // nullopt, which drops the field.
      if (in.path.path.empty()) return out;
      std::optional<PlanTarget> t = resolveReference(in.path, type, holder, what);
      if (!t) return std::nullopt;
      out.target = *t;
      return out;
    }
    case FieldKind::Binding:
      return resolveBinding(in.binding, holder, what);
    case FieldKind::List: {
      // Elements go through this same function, as if each were a field of the list's element kind
      // with the list's target class.
      FieldType element{type.element, type.element, type.target};
      bool ok = true;
      for (std::size_t i = 0; i < in.items.size(); ++i) {
        std::string itemWhat = what + "[" + std::to_string(i) + "]";
        // A failure does not end the loop, so the other bad elements are reported in the same
        // pass. With elements 0 and 2 good and 1 bad, two items are collected and the whole list
        // is then refused; otherwise element 2 would slip into place 1.
        auto v = resolve(in.items[i], element, holder, itemWhat);
        if (v) out.items.push_back(std::move(*v));
        ok &= v.has_value();
      }
      if (!ok) return std::nullopt;
      return out;
    }
    default:
      out.plain = in.plain;
      return out;
  }
}

std::optional<PlanTarget> ScenePlanner::resolveReference(const PathInput& path,
                                                         const FieldType& type, Holder holder,
                                                         const std::string& what) {
  PlanTarget t;
  // Materials are found by name across the scene, not by path, so this is decided before the path
  // resolver sees the text.
  if (isMaterialRef(type)) {
    t.material = findMaterial(path.path);
    if (t.material < 0) {
      log_.add(path.at, what + ": unknown material " + quoted(path.path) +
                            didYouMean(path.path, materialNames()));
      return std::nullopt;
    }
    return t;
  }
  PathResolver::Result r = paths_.resolve(path.path, holder.object);
  if (!r.error.empty()) {
    log_.add(path.at, what + ": " + r.error + instanceNote(holder));
    return std::nullopt;
  }
  t.object = r.object;
  if (type.kind == FieldKind::ObjectRef) return t;
  const auto& components = tree_.objects[static_cast<std::size_t>(r.object)].components;
  for (std::size_t i = 0; i < components.size(); ++i) {
    // The first component in the object's order that fits the wanted class is taken, even if later
    // ones fit too.
    if (components[i].type->isA(*type.target)) {
      t.component = static_cast<int>(i);
      return t;
    }
  }
  // An object whose component was of no known class lacks it for that reason,
  // which was said where the class was written.
  if (!tree_.objects[static_cast<std::size_t>(r.object)].unknownComponent)
    log_.add(path.at, what + ": object " + quoted(paths_.pathOf(r.object)) + " has no " +
                          type.target->name + instanceNote(holder));
  return std::nullopt;
}

std::optional<PlanValue> ScenePlanner::resolveBinding(const BindingInput& b, Holder holder,
                                                      const std::string& what) {
  PlanValue out;
  // An empty handler is valid and gives a value with no target and no method.
  if (b.empty) return out;
  PathResolver::Result r = paths_.resolve(b.target.path, holder.object);
  if (!r.error.empty()) {
    log_.add(b.target.at, what + ".target: " + r.error + instanceNote(holder));
    return std::nullopt;
  }
  const auto& components = tree_.objects[static_cast<std::size_t>(r.object)].components;
  // Takes the first behaviour that has the method. A component that is not a behaviour is passed
  // over even if it has a method of that name.
  auto hit = std::find_if(components.begin(), components.end(), [&](const ComponentDesc& c) {
    return c.type->behaviour && c.type->method(b.method);
  });
  if (hit == components.end()) {
    log_.add(b.methodAt, what + ": no behaviour on " + quoted(paths_.pathOf(r.object)) +
                             " has a method " + quoted(b.method) + instanceNote(holder));
    return std::nullopt;
  }
  const MethodInfo& m = *hit->type->method(b.method);
  std::string method = hit->type->name + "." + m.name;
  // Method and `arg` must agree both ways: a string method without `arg` is refused, and so is an
  // `arg` for a method that takes nothing or the widget's value.
  bool wantsString = m.arg == ArgKind::String;
  if (wantsString && !b.argument) {
    log_.add(b.at, what + ": " + method + " takes a string: give it `arg`");
    return std::nullopt;
  }
  if (!wantsString && b.argument) {
    log_.add(b.argumentAt,
             what + ": " + method + " takes " + argumentWord(m.arg) + "; remove `arg`");
    return std::nullopt;
  }
  // The distance from the first component is its index; the -1 is the material, which a handler
  // does not have.
  out.target = {r.object, static_cast<int>(hit - components.begin()), -1};
  out.method = b.method;
  out.argument = b.argument.value_or("");
  return out;
}

// Template content has one written position but is resolved once per instance, so the position
// alone would not tell which copy failed.
std::string ScenePlanner::instanceNote(Holder holder) const {
  return holder.viaTemplate ? " (in " + quoted(paths_.pathOf(holder.object)) + ")" : "";
}

// The views point into the description's own strings and are valid as long as it is.
std::vector<std::string_view> ScenePlanner::materialNames() const {
  std::vector<std::string_view> out;
  for (const MaterialDesc& m : scene_.materials) out.push_back(m.name);
  return out;
}

// Of two materials with one name the first is returned; -1 means there is none.
int ScenePlanner::findMaterial(const std::string& name) const {
  for (std::size_t i = 0; i < scene_.materials.size(); ++i)
    if (scene_.materials[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine::scene
