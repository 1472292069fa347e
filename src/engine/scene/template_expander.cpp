/*
 * Applies templates to a scene's objects and lays the result out as a flat tree. expandInto
 * handles one object: chainOf collects the templates behind it, base first, their properties are
 * overlaid in that order, and then the children are expanded below it. expanding_ is a stack of
 * the template names open above the current object, so that a template reaching itself through
 * `use` or through a child is refused instead of recursing without end.
 */
#include "engine/scene/template_expander.h"

#include <algorithm>

#include "engine/scene/nearest_name.h"
#include "engine/scene/scene_parser.h"
#include "engine/scene/yaml_node.h"

namespace engine::scene {

namespace {

// Templates multiply: if each of five nested levels has ten children, one object becomes 1 + 10 +
// 100 + 1,000 + 10,000 + 100,000 = 111,111 objects, over this limit from a few lines of text.
constexpr std::size_t kMaxObjects = 100'000;

// `over` wins field by field: speed 2 and size 1 overlaid with speed 5 give speed 5 and size 1.
// Components match by exact class, so merging adds no second one of a class.
void mergeComponents(std::vector<ComponentDesc>& into, const std::vector<ComponentDesc>& over,
                     bool viaTemplate) {
  for (const ComponentDesc& c : over) {
    auto same = std::find_if(into.begin(), into.end(),
                             [&](const ComponentDesc& d) { return d.type == c.type; });
    if (same == into.end()) {
      into.push_back(c);
      into.back().viaTemplate = viaTemplate;
      for (FieldDesc& f : into.back().fields) f.viaTemplate = viaTemplate;
      continue;
    }
    for (const FieldDesc& f : c.fields) {
      auto field = std::find_if(same->fields.begin(), same->fields.end(),
                                [&](const FieldDesc& g) { return g.info == f.info; });
      FieldDesc& slot = field == same->fields.end() ? same->fields.emplace_back() : *field;
      slot = f;
      // Set after the copy, which brings the source's own flag along.
      slot.viaTemplate = viaTemplate;
    }
  }
}

}  // namespace

TemplateExpander::TemplateExpander(const SceneDesc& scene, ErrorLog& log)
    : scene_(scene),
      log_(log),
      budget_(kMaxObjects, "more than " + std::to_string(kMaxObjects) + " objects", log) {}

SceneTree TemplateExpander::expand() {
  SceneTree tree;
  for (const ObjectDesc& o : scene_.objects) expandInto(tree, o, -1, 0, false, true);
  return tree;
}

void TemplateExpander::checkTemplates() {
  for (const auto& [name, body] : scene_.templates) {
    SceneTree scratch;
    // The template counts as open while its body is expanded, so a `use` of itself is caught. The
    // body needs no name, as the object using it may give one.
    expanding_ = {name};
    expandInto(scratch, body, -1, 0, true, false);
  }
  expanding_.clear();
}

bool TemplateExpander::chainOf(const ObjectDesc& desc, std::vector<const ObjectDesc*>& chain,
                               std::vector<std::string>& names) {
  chain.push_back(&desc);
  const ObjectDesc* cur = &desc;
  while (cur->use) {
    const std::string& name = *cur->use;
    // Templates open above, then those already passed in this chain. If A is open and a child uses
    // B, which uses A, the trail is A, B and the message shows A -> B -> A.
    std::vector<std::string> trail = expanding_;
    trail.insert(trail.end(), names.begin(), names.end());
    auto first = std::find(trail.begin(), trail.end(), name);
    if (first != trail.end()) {
      std::string cycle;
      for (auto it = first; it != trail.end(); ++it) cycle += *it + " -> ";
      log_.add(cur->useAt, "template " + quoted(name) + " uses itself (" + cycle + name + ")");
      return false;
    }
    auto found = scene_.templates.find(name);
    if (found == scene_.templates.end()) {
      std::vector<std::string_view> known;
      for (const auto& t : scene_.templates) known.push_back(t.first);
      log_.add(cur->useAt, "unknown template " + quoted(name) + didYouMean(name, known));
      return false;
    }
    names.push_back(name);
    cur = &found->second;
    chain.push_back(cur);
  }
  std::reverse(chain.begin(), chain.end());
  return true;
}

void TemplateExpander::expandInto(SceneTree& tree, const ObjectDesc& desc, int parent, int depth,
                                  bool inTemplate, bool needsName) {
  if (!budget_.spend(desc.at)) return;
  if (depth > kMaxDepth) {
    log_.add(desc.at, "objects nested more than " + std::to_string(kMaxDepth) + " deep");
    return;
  }
  std::vector<const ObjectDesc*> chain;
  std::vector<std::string> names;
  bool complete = chainOf(desc, chain, names);
  // On failure the chain is partial and not yet reversed, so it is replaced by the object's own
  // properties alone.
  if (!complete) chain = {&desc};

  int index = static_cast<int>(tree.objects.size());
  // This reference must not be used once children are expanded: they append to the same vector,
  // which may move its elements.
  TreeObject& o = tree.objects.emplace_back();
  o.at = desc.at;
  o.parent = parent;
  (parent < 0 ? tree.roots : tree.objects[static_cast<std::size_t>(parent)].children)
      .push_back(index);
  bool named = false;
  for (const ObjectDesc* d : chain) {
    bool viaTemplate = inTemplate || d != &desc;
    if (d->name) {
      o.name = *d->name;
      named = true;
    }
    if (d->tag) o.tag = *d->tag;
    if (d->active) o.active = *d->active;
    if (d->position) o.position = *d->position;
    if (d->rotation) o.rotation = *d->rotation;
    mergeComponents(o.components, d->components, viaTemplate);
    o.unknownComponent = o.unknownComponent || d->unknownComponent;
  }
  // With a broken template the name may well have been in it: say nothing more.
  if (!named && complete && needsName) log_.add(desc.at, "an object needs a `name`");

  expanding_.insert(expanding_.end(), names.begin(), names.end());
  // Children add up instead of overriding: the base template's come first, the object's own last.
  for (const ObjectDesc* d : chain) {
    bool viaTemplate = inTemplate || d != &desc;
    for (const ObjectDesc& child : d->children)
      expandInto(tree, child, index, depth + 1, viaTemplate, true);
  }
  // Closes the names opened for these children, so that a sibling may use the same templates.
  expanding_.resize(expanding_.size() - names.size());
}

}  // namespace engine::scene
