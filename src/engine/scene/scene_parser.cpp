/*
 * Turns a YAML tree into a SceneDesc, logging problems with their positions and reading on, so
 * that one pass can report many. The top-level keys are first sorted into slots, then each section
 * goes to its own reader. Templates and objects share readObject, which recurses through
 * readObjects for children and hands components down to readComponent. The readers share one log
 * and one budget of values, kept for the parser's lifetime and so across included files. The
 * description itself does not tell whether it is complete; only the log does.
 */
#include "engine/scene/scene_parser.h"

#include <set>
#include <sstream>

#include "engine/scene/clip_reader.h"
#include "engine/scene/controller_reader.h"

#include "engine/components/material.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/nearest_name.h"
#include "engine/scene/value_reader.h"
#include "engine/scene/yaml_node.h"

namespace engine::scene {

namespace {

// Counts values as they are visited, not as they are written: an alias costs its full content each
// time. Nine levels of lists, each naming the level below ten times, take a few lines of text but
// stand for a billion values.
constexpr std::size_t kMaxValues = 500'000;

const char* const kTopKeys =
    "scene, sky, ambient, include, materials, clips, controllers, templates, objects";
const char* const kPartKeys = "include, materials, clips, controllers, templates, objects";
const char* const kObjectKeys = "name, tag, active, position, rotation, use, components, children";

// The classes a scene can put on an object, for suggestions.
std::vector<std::string_view> placeableClassNames() {
  // The same test on `create` as in readComponent, so a suggestion never names a class that would
  // then be refused. The views borrow the names held by the registered classes.
  std::vector<std::string_view> names;
  for (const ClassInfo* c : ClassRegistry::get().all())
    if (c->create) names.push_back(c->name);
  return names;
}

// The fields a scene can set on a class, its bases' included.
std::vector<std::string_view> settableFieldNames(const ClassInfo& type) {
  std::vector<std::string_view> names;
  // Goes from the class up to its bases. nearestName keeps the first of equally close names, so a
  // class's own field wins a tie over an inherited one.
  for (const ClassInfo* c = &type; c; c = c->base)
    for (const FieldInfo& f : c->fields)
      if (f.set) names.push_back(f.name);
  return names;
}

}  // namespace

SceneParser::SceneParser(ErrorLog& log)
    : log_(log),
      budget_(kMaxValues,
              "more than " + std::to_string(kMaxValues) + " values (aliases repeat what they name)",
              log) {}

std::vector<SceneParser::Entry> SceneParser::entries(const YAML::Node& map, SourcePos at,
                                                     const Repeat& repeated) {
  return mapEntries(map, at, repeated, log_, budget_);
}

SceneDesc SceneParser::parse(const YAML::Node& root) {
  return read(root, 0, false);
}

SceneDesc SceneParser::parsePart(const YAML::Node& root, int file) {
  return read(root, file, true);
}

SceneDesc SceneParser::read(const YAML::Node& root, int file, bool part) {
  SceneDesc scene;
  SourcePos rootAt = positionOf(root, {1, 1, file});
  // An included file may be empty and then adds nothing; a scene may not, as it needs `objects`.
  if (!root.IsDefined() || root.IsNull()) {
    if (!part) log_.add(rootAt, "empty scene file: `objects` missing");
    return scene;
  }
  const char* keys = part ? kPartKeys : kTopKeys;
  if (!root.IsMap()) {
    log_.add(rootAt,
             std::string(part ? "an included file is a map of " : "a scene file is a map of ") +
                 keys + ", got " + describe(root));
    return scene;
  }
  // Read in a fixed order whatever the file's order: templates before objects.
  std::optional<Entry> name, sky, ambient, materials, clips, controllers, templates, objects,
      include;
  for (Entry& e : entries(root, rootAt, repeatedKey)) {
    std::optional<Entry>* slot = e.key == "scene"         ? &name
                                 : e.key == "sky"         ? &sky
                                 : e.key == "ambient"     ? &ambient
                                 : e.key == "materials"   ? &materials
                                 : e.key == "clips"       ? &clips
                                 : e.key == "controllers" ? &controllers
                                 : e.key == "templates"   ? &templates
                                 : e.key == "objects"     ? &objects
                                 : e.key == "include"     ? &include
                                                          : nullptr;
    bool sceneOnly = slot == &name || slot == &sky || slot == &ambient;
    // The slot stays unset, so a part's description never carries a name, sky or ambient that
    // could compete with the scene's own.
    if (part && sceneOnly) {
      log_.add(e.keyAt, quoted(e.key) + " belongs in the scene file, not in an included one (" +
                            "an included file may hold " + kPartKeys + ")");
    } else if (slot) {
      *slot = std::move(e);
    } else {
      log_.add(e.keyAt, "unknown top-level key " + quoted(e.key) + " (expected " + keys + ")");
    }
  }
  if (name) {
    scene.name = readText(name->value, "scene", name->valueAt, log_);
    if (scene.name && scene.name->empty()) log_.add(name->valueAt, "scene: the name is empty");
  }
  // A bare `sky:` counts as no sky at all, and leaves both `sky` and `skyAt` unset.
  if (sky && !sky->value.IsNull()) {
    scene.sky = readText(sky->value, "sky", sky->valueAt, log_);
    scene.skyAt = sky->valueAt;
  }
  if (ambient) {
    if (auto c =
            readPlainValue(ambient->value, FieldKind::Color, "ambient", ambient->valueAt, log_))
      scene.ambient = c->as<Color>();
  }
  // The readers draw on one budget, so this order also decides which sections are still read in
  // full when a huge file runs it down.
  if (include) readIncludes(include->value, include->valueAt, scene);
  if (materials) readMaterials(materials->value, materials->valueAt, scene);
  if (clips) scene.clips = readClips(clips->value, clips->valueAt, log_, budget_);
  if (controllers)
    scene.controllers = readControllers(controllers->value, controllers->valueAt, log_, budget_);
  if (templates) readTemplates(templates->value, templates->valueAt, scene);
  if (objects) {
    // A missing `objects` key is an error in a scene, but `objects:` with nothing after it is an
    // empty list and passes.
    scene.objects = readObjects(objects->value, objects->valueAt, 0, "objects");
  } else if (!part) {
    log_.add(rootAt, "`objects` missing: a scene needs a list of objects");
  }
  return scene;
}

// Only records the paths and where they stand; no file is opened here. A bad item is logged and
// skipped, while an exhausted budget ends the list.
void SceneParser::readIncludes(const YAML::Node& node, SourcePos at, SceneDesc& scene) {
  if (node.IsNull()) return;
  if (!node.IsSequence()) {
    log_.add(at, "include: expected a list of file paths, got " + describe(node));
    return;
  }
  for (YAML::Node item : node) {
    SourcePos itemAt = positionOf(item, at);
    if (!budget_.spend(itemAt)) return;
    std::optional<std::string> path = readText(item, "include", itemAt, log_);
    if (!path) continue;
    if (path->empty()) {
      log_.add(itemAt, "include: expected a file path, got an empty one");
      continue;
    }
    scene.includes.push_back({std::move(*path), itemAt});
  }
}

void SceneParser::readMaterials(const YAML::Node& node, SourcePos at, SceneDesc& scene) {
  if (node.IsNull()) return;
  if (!node.IsSequence()) {
    log_.add(at, "materials: expected a list of materials, got " + describe(node));
    return;
  }
  const ClassInfo& type = Material::staticClass();
  // Made anew on each call, so it catches repeats within one file only. The same name in a scene
  // and in a file it includes is not noticed here.
  std::set<std::string, std::less<>> names;
  for (YAML::Node item : node) {
    SourcePos itemAt = positionOf(item, at);
    if (!budget_.spend(itemAt)) return;
    if (!item.IsMap()) {
      log_.add(itemAt,
               "materials: expected a material {name: ..., color: ...}, got " + describe(item));
      continue;
    }
    MaterialDesc m;
    m.at = itemAt;
    bool named = false;
    for (const Entry& e : entries(item, itemAt, repeatedKey)) {
      if (e.key == "name") {
        std::optional<std::string> n = readText(e.value, "material name", e.valueAt, log_);
        if (!n) continue;
        // Set even for an empty or repeated name, which has its own error, so that the check after
        // the loop does not also report the name as missing.
        named = true;
        if (n->empty()) {
          log_.add(e.valueAt, "a material name cannot be empty");
        } else if (!names.insert(*n).second) {
          log_.add(e.valueAt, "two materials named " + quoted(*n));
        }
        m.name = std::move(*n);
        // Errors about the material as a whole now point at its name; without one they keep
        // pointing at the list item.
        m.at = e.valueAt;
        continue;
      }
      const FieldInfo* f = type.field(e.key);
      // Three cases share this message: no such field, a field without a setter, and a field of a
      // kind that is not plain. MaterialDesc stores bare Values, so it has no room for a path or a
      // handler still to be resolved.
      if (!f || !f->set || !isPlainKind(f->type.kind)) {
        log_.add(e.keyAt, "unknown field " + quoted(e.key) + " in class Material" +
                              didYouMean(e.key, settableFieldNames(type)));
        continue;
      }
      if (auto v = readPlainValue(e.value, f->type.kind, "Material." + e.key, e.valueAt, log_)) {
        // `fields` and `fieldAt` must grow together: entry i of one belongs to entry i of the
        // other.
        m.fields.emplace_back(f, std::move(*v));
        m.fieldAt.push_back(e.valueAt);
      }
    }
    if (!named) log_.add(itemAt, "a material needs a `name`");
    // Added even after errors, possibly with an empty or repeated name, so code that reads the
    // description may rely on names only when nothing was logged.
    scene.materials.push_back(std::move(m));
  }
}

void SceneParser::readTemplates(const YAML::Node& node, SourcePos at, SceneDesc& scene) {
  if (node.IsNull()) return;
  if (!node.IsMap()) {
    log_.add(at, "templates: expected a map of template name to object, got " + describe(node));
    return;
  }
  auto repeated = [](const std::string& k) { return "template " + quoted(k) + " defined twice"; };
  for (const Entry& e : entries(node, at, repeated)) {
    if (e.key.empty()) {
      log_.add(e.keyAt, "a template name cannot be empty");
      continue;
    }
    // A template body starts again at depth 0: the nesting limit covers the children written
    // inside it, not the place where the template is used.
    if (auto body = readObject(e.value, e.valueAt, 0)) {
      // Both maps get the same key, and emplace keeps an earlier entry in either, so a body and
      // its position cannot come from different definitions.
      scene.templates.emplace(e.key, std::move(*body));
      scene.templateAt.emplace(e.key, e.keyAt);
    }
  }
}

std::vector<ObjectDesc> SceneParser::readObjects(const YAML::Node& node, SourcePos at, int depth,
                                                 const char* what) {
  std::vector<ObjectDesc> out;
  if (node.IsNull()) return out;
  if (!node.IsSequence()) {
    log_.add(at, std::string(what) + ": expected a list of objects, got " + describe(node));
    return out;
  }
  for (YAML::Node item : node) {
    // Only asks and does not spend, since readObject pays for each object itself; spending here
    // too would count every object twice.
    if (budget_.exhausted()) break;
    // A refused object leaves no gap: if the second of three items is not a map, the third ends up
    // at index 1. Positions must therefore come from `at`, not from the index.
    if (auto o = readObject(item, positionOf(item, at), depth)) out.push_back(std::move(*o));
  }
  return out;
}

std::optional<ObjectDesc> SceneParser::readObject(const YAML::Node& node, SourcePos at, int depth) {
  if (!budget_.spend(at)) return std::nullopt;
  // Objects in the top list are at depth 0, so depth 100 is still read and 101 is refused along
  // with everything under it. This bounds the recursion between readObject and readObjects.
  if (depth > kMaxDepth) {
    log_.add(at, "objects nested more than " + std::to_string(kMaxDepth) + " deep");
    return std::nullopt;
  }
  // An empty list item is null, not a map, and so is an error here, although a null list of
  // objects is accepted as empty.
  if (!node.IsMap()) {
    log_.add(at, std::string("expected an object (a map of ") + kObjectKeys + "), got " +
                     describe(node));
    return std::nullopt;
  }
  ObjectDesc o;
  o.at = at;
  for (const Entry& e : entries(node, at, repeatedKey)) {
    if (e.key == "name") {
      o.name = readName(e);
    } else if (e.key == "tag") {
      o.tag = readText(e.value, "tag", e.valueAt, log_);
    } else if (e.key == "active") {
      if (auto v = readPlainValue(e.value, FieldKind::Bool, "active", e.valueAt, log_))
        o.active = v->as<bool>();
    } else if (e.key == "position" || e.key == "rotation") {
      // The value stays unset when it cannot be read. Rotation is kept as the three numbers
      // written; the quaternion appears only in the plan.
      if (auto v = readPlainValue(e.value, FieldKind::Vec3, e.key, e.valueAt, log_))
        (e.key == "position" ? o.position : o.rotation) = v->as<Vec3>();
    } else if (e.key == "use") {
      o.use = readText(e.value, "use", e.valueAt, log_);
      o.useAt = e.valueAt;
      if (o.use && o.use->empty()) {
        log_.add(e.valueAt, "use: expected a template name");
        // Cleared so that later steps see an object without a template and do not look one up
        // under an empty name.
        o.use.reset();
      }
    } else if (e.key == "components") {
      readComponents(e.value, e.valueAt, o);
    } else if (e.key == "children") {
      // The only place where the depth grows: children are one level below the object that holds
      // them.
      o.children = readObjects(e.value, e.valueAt, depth + 1, "children");
    } else {
      log_.add(e.keyAt,
               "unknown key " + quoted(e.key) + " in an object (expected " + kObjectKeys + ")");
    }
  }
  return o;
}

// A bad name is logged but still returned, so the object does not pass for one that was given no
// name. A '/' is refused because "A/B" already means child B of object A.
std::optional<std::string> SceneParser::readName(const Entry& e) {
  std::optional<std::string> n = readText(e.value, "name", e.valueAt, log_);
  if (!n) return n;
  // Such names could never be reached by a path, so they are surely mistakes.
  if (n->empty()) {
    log_.add(e.valueAt, "an object name cannot be empty");
  } else if (n->find('/') != std::string::npos) {
    log_.add(e.valueAt, "object name " + quoted(*n) + " cannot contain '/' (paths use it)");
  } else if (*n == "." || *n == "..") {
    log_.add(e.valueAt, "object name " + quoted(*n) + " is reserved for paths");
  }
  return n;
}

void SceneParser::readComponents(const YAML::Node& node, SourcePos at, ObjectDesc& object) {
  if (node.IsNull()) return;
  if (!node.IsMap()) {
    log_.add(at, "components: expected a map of class name to fields, got " + describe(node));
    return;
  }
  auto repeated = [](const std::string& k) {
    return "component " + quoted(k) + " given twice on one object";
  };
  for (const Entry& e : entries(node, at, repeated)) {
    if (auto c = readComponent(e))
      object.components.push_back(std::move(*c));
    else if (!ClassRegistry::get().find(e.key))
      object.unknownComponent = true;
  }
}

// Returns nothing only when the class itself cannot be used. Once the class is accepted, a bad
// field is logged and left out, and the component is kept with the others.
std::optional<ComponentDesc> SceneParser::readComponent(const Entry& entry) {
  const ClassInfo* type = ClassRegistry::get().find(entry.key);
  if (!type) {
    log_.add(entry.keyAt, "unknown component class " + quoted(entry.key) +
                              didYouMean(entry.key, placeableClassNames()));
    return std::nullopt;
  }
  if (!type->create) {
    log_.add(entry.keyAt, "class " + quoted(type->name) +
                              " cannot be placed on an object (it is abstract or a scene asset)");
    return std::nullopt;
  }
  ComponentDesc c;
  c.type = type;
  c.at = entry.keyAt;
  // A class name with nothing after it is complete: the component is added with no field set.
  if (entry.value.IsNull()) return c;
  if (!entry.value.IsMap()) {
    log_.add(entry.valueAt,
             type->name + ": expected a map of fields, got " + describe(entry.value));
    // The component is kept although its fields are lost, so the object still counts as having
    // this class.
    return c;
  }
  auto repeated = [type](const std::string& k) {
    return "field " + quoted(k) + " given twice in " + type->name;
  };
  for (const Entry& e : entries(entry.value, entry.valueAt, repeated)) {
    std::string what = type->name + "." + e.key;
    const FieldInfo* f = type->field(e.key);
    if (!f) {
      // Looked up only to choose a clearer message; a class-wide field is refused either way.
      if (type->staticField(e.key)) {
        log_.add(e.keyAt, what + " is class-wide and cannot be set from a scene");
      } else {
        log_.add(e.keyAt, "unknown field " + quoted(e.key) + " in class " + type->name +
                              didYouMean(e.key, settableFieldNames(*type)));
      }
      continue;
    }
    if (!f->set) {
      log_.add(e.keyAt, what + " is read-only");
      continue;
    }
    auto in = readFieldInput(e.value, f->type, what, e.valueAt, log_, budget_);
    if (!in) continue;
    // The range is checked only where the value holds a float; integers, lists and other kinds
    // pass through unchecked here.
    if (f->range && in->plain.is<float>()) {
      const float v = in->plain.as<float>();
      // Both ends are allowed: with a range of 0 to 1, 1 passes and 1.5 does not. Written as a
      // negated test because comparisons with NaN are false, so a NaN would be refused too.
      if (!(v >= f->range->first && v <= f->range->second)) {
        std::ostringstream why;
        why << what << ": " << v << " is out of its range, " << f->range->first << " to "
            << f->range->second;
        log_.add(e.valueAt, why.str());
        continue;
      }
    }
    // The `false` is viaTemplate: at this stage a field is recorded simply as written, even inside
    // a template body.
    c.fields.push_back({f, std::move(*in), false, e.valueAt});
  }
  return c;
}

}  // namespace engine::scene
