// Prints docs/components.md: every class a scene can name, from the same
// reflection tables the scene loader and the scenario runner read.
#include <algorithm>
#include <cctype>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "app/game_classes.h"
#include "engine/engine_classes.h"
#include "engine/reflection.h"

namespace {

using engine::ArgKind;
using engine::ClassInfo;
using engine::FieldInfo;
using engine::FieldKind;
using engine::FieldType;

// The words docs/scene-format.md uses for each kind of value.
std::string kindText(FieldKind kind, const ClassInfo* target) {
  // There is no default case; a kind outside the list falls through to the plain "value" below.
  switch (kind) {
    case FieldKind::Bool:
      return "boolean";
    case FieldKind::Int:
      return "integer";
    case FieldKind::Float:
      return "number";
    case FieldKind::String:
      return "string";
    case FieldKind::Vec2:
      return "2D vector";
    case FieldKind::Vec3:
      return "3D vector";
    case FieldKind::Color:
      return "colour";
    case FieldKind::ObjectRef:
      return "object reference";
    // The target may be null, and the text then names the general `Component`.
    case FieldKind::ComponentRef:
      // A scene names a material by its name, every other component by its object.
      if (target && target->name == "Material") return "material reference";
      return "`" + (target ? target->name : std::string("Component")) + "` reference";
    case FieldKind::Binding:
      return "handler";
    case FieldKind::List:
      return "list";
  }
  return "value";
}

// A list is described by its element kind with a plural s added, so a list of Float fields reads
// "list of numbers". For a list, target belongs to the elements.
std::string typeText(const FieldType& type) {
  if (type.kind == FieldKind::List) return "list of " + kindText(type.element, type.target) + "s";
  return kindText(type.kind, type.target);
}

std::string argText(ArgKind arg) {
  switch (arg) {
    case ArgKind::None:
      return "none";
    case ArgKind::String:
      return "string";
    case ArgKind::Float:
      return "number";
    case ArgKind::Int:
      return "integer";
    case ArgKind::Bool:
      return "boolean";
  }
  return "none";
}

// A field without a setter is read-only, whether stored or not; one with a setter but no storage
// is computed. An ordinary stored field gets no such note. Required is independent of these, so a
// cell can read "**required**, computed".
std::string notesOf(const FieldInfo& f) {
  std::vector<std::string> notes;
  if (f.required) notes.push_back("**required**");
  if (!f.set)
    notes.push_back("read-only");
  else if (!f.stored)
    notes.push_back("computed");
  std::string out;
  for (const std::string& n : notes) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// GitHub's anchor of a `### Name` heading.
std::string anchorOf(const std::string& name) {
  std::string out;
  // Letters are lowered and anything but letters, digits, _ and - is dropped, so BoxCollider gives
  // boxcollider. The cast matters because the character functions are undefined for negative char
  // values.
  for (char c : name)
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

void printFields(std::ostream& out, const std::vector<FieldInfo>& fields, const char* heading) {
  // Leaves out the whole table, so a class without fields shows no bare heading row.
  if (fields.empty()) return;
  out << "\n| " << heading << " | type | notes |\n|---|---|---|\n";
  for (const FieldInfo& f : fields) {
    std::string notes = notesOf(f);
    // The extra space is written only with notes, so an empty cell comes out as "| |".
    out << "| `" << f.name << "` | " << typeText(f.type) << " |" << (notes.empty() ? "" : " ")
        << notes << " |\n";
  }
}

// Looks at the given class and then at each base up to the root, with class-wide fields counted as
// fields. A null class has nothing and gives false.
bool hasAny(const ClassInfo* c, bool methods) {
  for (; c; c = c->base)
    if (methods ? !c->methods.empty() : !(c->fields.empty() && c->statics.empty())) return true;
  return false;
}

// What kind of class it is, and what it has from the class it is built on.
std::string kindLine(const ClassInfo& c, bool isBase) {
  std::string line = c.behaviour ? "Behaviour" : "Component";
  // Without a create function the class cannot be placed on an object; isBase then picks which of
  // the two reasons is printed.
  if (!c.create)
    line += isBase
                ? ", the base of others: not placed itself"
                : ", not placed on an object: a scene asset with its own section of the scene file";
  // A direct base named Component gets no mention. For another base the whole chain above it is
  // searched, so a base that declares nothing itself is still linked when it inherits something.
  // The link goes to the direct base, whose own entry leads further up.
  if (c.base && c.base->name != "Component") {
    bool fields = hasAny(c.base, false), methods = hasAny(c.base, true);
    if (fields || methods)
      line += std::string("; also has the ") +
              (fields && methods ? "fields and methods"
               : fields          ? "fields"
                                 : "methods") +
              " of [`" + c.base->name + "`](#" + anchorOf(c.base->name) + ")";
  }
  return line + ".";
}

// Lists only what the class itself declares; inherited members are reached through the link in the
// kind line.
void printClass(std::ostream& out, const ClassInfo& c, bool isBase) {
  out << "\n### " << c.name << "\n\n" << kindLine(c, isBase) << "\n";
  printFields(out, c.fields, "field");
  printFields(out, c.statics, "class-wide field");
  if (!c.methods.empty()) {
    out << "\n| method | argument |\n|---|---|\n";
    for (const engine::MethodInfo& m : c.methods)
      out << "| `" << m.name << "` | " << argText(m.arg) << " |\n";
  }
}

// Writes a linked index of the group first, then the full entries in the same order, so the caller
// must have sorted the group.
void printGroup(std::ostream& out, const std::vector<const ClassInfo*>& group,
                const std::vector<const ClassInfo*>& all) {
  out << "\n";
  for (std::size_t i = 0; i < group.size(); ++i)
    out << (i ? ",\n" : "") << "[`" << group[i]->name << "`](#" << anchorOf(group[i]->name) << ")";
  out << ".\n";
  for (const ClassInfo* c : group) {
    bool isBase = false;
    // Searches all classes and not just the group, because a class in one group may be the base of
    // a class in the other. Only direct bases count.
    for (const ClassInfo* other : all) isBase = isBase || other->base == c;
    printClass(out, *c, isBase);
  }
}

// Sorted as a reader looks names up: without regard to case, then exactly.
void sortByName(std::vector<const ClassInfo*>& classes) {
  // Takes its argument by value, so the registered name is left unchanged.
  auto lower = [](std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
  };
  std::sort(classes.begin(), classes.end(), [&](const ClassInfo* a, const ClassInfo* b) {
    std::string la = lower(a->name), lb = lower(b->name);
    // The exact comparison decides only between names that differ in case alone, which std::sort
    // could otherwise leave in either order.
    return la != lb ? la < lb : a->name < b->name;
  });
}

}  // namespace

int main() {
  // The engine's classes first, to tell them from the game's afterwards.
  engine::registerEngineClasses();
  std::set<std::string> engineNames;
  for (const ClassInfo* c : engine::ClassRegistry::get().all()) engineNames.insert(c->name);
  // Must come after the names above are collected: a class registered before that point would be
  // listed as the engine's.
  app::registerAllClasses();

  std::vector<const ClassInfo*> engineClasses, gameClasses;
  // The registry now holds both sets, and a class whose name was not collected earlier goes to the
  // game's group.
  for (const ClassInfo* c : engine::ClassRegistry::get().all())
    (engineNames.count(c->name) ? engineClasses : gameClasses).push_back(c);
  sortByName(engineClasses);
  sortByName(gameClasses);

  std::ostream& out = std::cout;
  out << "# Components\n\n"
         "<!-- Made by `bash scripts/components-doc.sh` from the classes' reflection\n"
         "     tables; edit the tables, not this file. -->\n\n"
         "Every component and behaviour class a scene file can name under an\n"
         "object's `components`, with its fields in the order the class declares\n"
         "them (the order the scene loader sets them in) and the methods that\n"
         "buttons, sliders, animation events and scenario scripts can call. How\n"
         "each kind of value is written is in [scene-format.md](scene-format.md);\n"
         "what the game's behaviours do is in [levels.md](levels.md); how a script\n"
         "reads, sets and calls them is in [scenarios.md](scenarios.md).\n\n"
         "- **required**: a reference the class cannot do without; a scene that\n"
         "  leaves it empty, or does not give it, is refused when it is read.\n"
         "- read-only: a property the game computes; scripts read it, scenes\n"
         "  and scripts cannot set it. computed: a property the game computes\n"
         "  that can also be set.\n"
         "- A class-wide field belongs to the class, not to one object: it lives\n"
         "  across scene loads, scenes cannot set it, and scripts reach it as\n"
         "  `Class.field` (`set MainMenu.levelNo 3`).\n"
         "- A method's argument: a handler gives a string as its `arg`; a slider\n"
         "  gives its value to a method that takes a number (or an integer,\n"
         "  rounded); an animation event calls only methods that take none;\n"
         "  `call Class.Method VALUE` gives any of them.\n";
  out << "\n## Engine components\n";
  // Both groups are printed against this full list, so an engine class that only game classes
  // derive from is still recognised as a base.
  const std::vector<const ClassInfo*> all = engine::ClassRegistry::get().all();
  printGroup(out, engineClasses, all);
  out << "\n## The game's behaviours and components\n\n"
         "The driving, traffic, road and land packages' classes and the game's own.\n";
  printGroup(out, gameClasses, all);
  // The stream remembers a failed write, so an output error seen by now makes the exit code 1 and
  // a calling script can notice it.
  return out ? 0 : 1;
}
