/*
 * Resolves a slash-separated path by moving from object to object, one step at a time, until the
 * text ends or a step finds nothing.
 */
#include "engine/animation/object_path.h"

#include "engine/object.h"

namespace engine {

GameObject* objectAtPath(GameObject& from, std::string_view path) {
  GameObject* at = &from;
  std::size_t start = 0;
  while (at && start < path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    std::string_view step = path.substr(start, slash - start);
    start = slash + 1;
    // Empty steps are skipped, so "a//b" and "/a/b" both mean "a/b".
    if (step.empty() || step == ".") continue;
    if (step == "..") {
      at = at->parent().tryGet();
      continue;
    }
    GameObject* found = nullptr;
    // Among children of the same name, the first wins.
    for (int i = 0; i < at->childCount() && !found; ++i)
      if (at->child(i).name() == step) found = &at->child(i);
    at = found;
  }
  return at;
}

}  // namespace engine
