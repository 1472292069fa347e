#pragma once

#include <string>
#include <string_view>

#include "engine/scene/scene_tree.h"

namespace engine::scene {

// Walks object paths through the expanded scene: "A/B/C" from the scene
// roots, "./C" and "../C" from the object that holds the field.
class PathResolver {
 public:
  explicit PathResolver(const SceneTree& tree) : tree_(tree) {}

  struct Result {
    int object = -1;
    std::string error;  // empty when object was found
  };
  Result resolve(std::string_view path, int from) const;

  // "A/B/C", for messages.
  std::string pathOf(int object) const;

 private:
  const SceneTree& tree_;
};

}  // namespace engine::scene
