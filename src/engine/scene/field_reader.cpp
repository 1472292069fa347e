/*
 * Converts one YAML value into a FieldInput, choosing the branch by the field's reflected kind:
 * path, handler, list or plain value. A list calls the same function again for each item, so items
 * obey the same rules as single fields. Paths and handlers are kept as text with their positions
 * and are not resolved here. An empty result means that the value was unusable or the budget
 * refused it.
 */
#include "engine/scene/field_reader.h"

#include "engine/components/material.h"
#include "engine/scene/value_reader.h"
#include "engine/scene/yaml_node.h"

namespace engine::scene {

namespace {

std::optional<PathInput> readPath(const YAML::Node& node, const FieldType& type,
                                  const std::string& what, SourcePos at, ErrorLog& log) {
  // Null is a valid, empty reference. Any scalar is taken by its text, so an unquoted 12 becomes
  // the path "12".
  if (node.IsNull()) return PathInput{"", at};
  if (node.IsScalar()) return PathInput{node.Scalar(), at};
  std::string form = isMaterialRef(type) ? std::string(kindName(type.kind)) + " (a material name)"
                                         : expectedForm(type.kind);
  log.add(at, what + ": expected " + form + ", got " + describe(node));
  return std::nullopt;
}

// Goes through all keys before giving up, so one bad handler can report several problems. The
// result is dropped if any of them occurred.
std::optional<BindingInput> readBinding(const YAML::Node& node, const std::string& what,
                                        SourcePos at, ErrorLog& log, Budget& budget) {
  BindingInput b;
  b.at = at;
  if (node.IsNull()) return b;
  if (!node.IsMap()) {
    log.add(at,
            what + ": expected " + expectedForm(FieldKind::Binding) + ", got " + describe(node));
    return std::nullopt;
  }
  // Charged for all entries at once, before the first is looked at.
  if (!budget.spend(at, node.size())) return std::nullopt;
  b.empty = false;
  bool ok = true, hasTarget = false, hasMethod = false;
  for (auto it = node.begin(); it != node.end(); ++it) {
    // Copies: the iterator hands out a temporary pair.
    YAML::Node key = it->first;
    YAML::Node value = it->second;
    SourcePos keyAt = positionOf(key, at);
    SourcePos valueAt = valuePosition(keyAt, value);
    std::string k = key.IsScalar() ? key.Scalar() : std::string();
    // Each name matches here only the first time; a repeat falls through to the "given twice"
    // branch below.
    if (k == "target" && !hasTarget) {
      hasTarget = true;
      std::optional<std::string> t = readText(value, what + ".target", valueAt, log);
      ok &= t.has_value();
      if (t && t->empty()) {
        log.add(valueAt, what + ".target: a handler needs an object path");
        ok = false;
      }
      if (t) b.target = {*t, valueAt};
    } else if (k == "method" && !hasMethod) {
      hasMethod = true;
      std::optional<std::string> m = readText(value, what + ".method", valueAt, log);
      ok &= m.has_value();
      if (m && m->empty()) {
        log.add(valueAt, what + ".method: a handler needs a method name");
        ok = false;
      }
      if (m) b.method = *m;
      b.methodAt = valueAt;
    } else if (k == "arg" && !b.argument) {
      std::optional<std::string> a = readText(value, what + ".arg", valueAt, log);
      ok &= a.has_value();
      // Stored even when the text was unreadable: having a value is what marks `arg` as seen, so a
      // second `arg` is still recognised as a repeat.
      b.argument = a.value_or("");
      b.argumentAt = valueAt;
    } else if (k == "target" || k == "method" || k == "arg") {
      log.add(keyAt, what + ": key " + quoted(k) + " given twice");
      ok = false;
    } else {
      log.add(keyAt, what + ": unknown key " + (key.IsScalar() ? quoted(k) : describe(key)) +
                         " in a handler (expected target, method, arg)");
      ok = false;
    }
  }
  // The flags record that a key was present, not that its value was good, so a bad target is not
  // also reported as missing.
  if (!hasTarget) log.add(at, what + ": a handler needs `target`");
  if (!hasMethod) log.add(at, what + ": a handler needs `method`");
  if (!ok || !hasTarget || !hasMethod) return std::nullopt;
  return b;
}

}  // namespace

bool isMaterialRef(const FieldType& type) {
  // Compares the identity of the class object, not its name, so a class derived from Material does
  // not match.
  return type.target == &Material::staticClass();
}

std::optional<FieldInput> readFieldInput(const YAML::Node& node, const FieldType& type,
                                         const std::string& what, SourcePos at, ErrorLog& log,
                                         Budget& budget) {
  if (!budget.spend(at)) return std::nullopt;
  FieldInput in;
  switch (type.kind) {
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
      if (auto p = readPath(node, type, what, at, log)) {
        in.path = std::move(*p);
        return in;
      }
      return std::nullopt;
    case FieldKind::Binding:
      if (auto b = readBinding(node, what, at, log, budget)) {
        in.binding = std::move(*b);
        return in;
      }
      return std::nullopt;
    case FieldKind::List: {
      if (type.element == FieldKind::List) {
        log.add(at, what + ": a list of lists cannot be written in a scene");
        return std::nullopt;
      }
      if (!node.IsSequence()) {
        log.add(at, what + ": expected " + expectedForm(FieldKind::List) + " of " +
                        kindName(type.element) + ", got " + describe(node));
        return std::nullopt;
      }
      // The whole length is charged before any item is read, so a huge list is turned away early.
      // Each item is charged again in its own call.
      if (!budget.spend(at, node.size())) return std::nullopt;
      // The list's target is passed on to its items, so that isMaterialRef also works for a list
      // of materials.
      FieldType element{type.element, type.element, type.target};
      bool ok = true;
      std::size_t i = 0;
      for (YAML::Node item : node) {
        // Items are numbered from 0 in messages: the second item of `GameManager.doors` is
        // `GameManager.doors[1]`.
        std::string itemWhat = what + "[" + std::to_string(i++) + "]";
        auto e = readFieldInput(item, element, itemWhat, positionOf(item, at), log, budget);
        if (e) in.items.push_back(std::move(*e));
        // A bad item does not stop the loop, so the others are checked too, but the list is then
        // rejected as a whole and never returned shortened.
        ok &= e.has_value();
      }
      if (!ok) return std::nullopt;
      return in;
    }
    default:
      if (auto v = readPlainValue(node, type.kind, what, at, log)) {
        in.plain = std::move(*v);
        return in;
      }
      return std::nullopt;
  }
}

}  // namespace engine::scene
