/*
 * Translates between object indices and slash-separated paths over the expanded scene tree.
 * Resolving takes one step at a time from the scene root or the given object, keeping the current
 * index in `at`, and stops at the first step that fails with a message built from pathOf.
 */
#include "engine/scene/path_resolver.h"

#include <vector>

#include "engine/scene/yaml_node.h"

namespace engine::scene {

namespace {
constexpr int kSceneRoot = -1;
}

std::string PathResolver::pathOf(int object) const {
  std::vector<int> up;
  // Collects the chain from the object upwards, then joins it in reverse; a negative index gives
  // "".
  for (int i = object; i >= 0; i = tree_.objects[static_cast<std::size_t>(i)].parent)
    up.push_back(i);
  std::string out;
  for (auto it = up.rbegin(); it != up.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += tree_.objects[static_cast<std::size_t>(*it)].name;
  }
  return out;
}

PathResolver::Result PathResolver::resolve(std::string_view path, int from) const {
  bool relative = path == "." || path == ".." || path.starts_with("./") || path.starts_with("../");
  std::string whole = " (path " + quoted(path) + ")";
  int at = relative ? from : kSceneRoot;
  auto where = [&](int o) {
    return o == kSceneRoot ? std::string("at the scene root") : "under " + quoted(pathOf(o));
  };
  std::size_t start = 0;
  // With <=, the empty step after a trailing slash is still seen, so "A/" is an error, as is an
  // empty path.
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    std::string_view step = path.substr(start, slash - start);
    start = slash + 1;
    if (step.empty()) return {kSceneRoot, "empty name in path " + quoted(path)};
    if (step == ".") continue;
    if (step == "..") {
      if (at == kSceneRoot)
        return {kSceneRoot, "path " + quoted(path) + " goes above the scene root"};
      // From a root object this arrives at the scene root, so "../B" there finds the root object
      // B.
      at = tree_.objects[static_cast<std::size_t>(at)].parent;
      continue;
    }
    const std::vector<int>& candidates =
        at == kSceneRoot ? tree_.roots : tree_.objects[static_cast<std::size_t>(at)].children;
    int found = kSceneRoot;
    // Scans on after a match, since a second sibling of the same name makes the step ambiguous.
    for (int c : candidates) {
      if (tree_.objects[static_cast<std::size_t>(c)].name != step) continue;
      if (found != kSceneRoot)
        return {kSceneRoot,
                "ambiguous: two objects named " + quoted(step) + " " + where(at) + whole};
      found = c;
    }
    if (found == kSceneRoot)
      return {kSceneRoot, "no object " + quoted(step) + " " + where(at) + whole};
    at = found;
  }
  // Reached for ".." from a root object, for example.
  if (at == kSceneRoot)
    return {kSceneRoot, "path " + quoted(path) + " names the scene root, not an object"};
  return {at, {}};
}

}  // namespace engine::scene
