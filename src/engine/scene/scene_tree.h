#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene/error_log.h"
#include "engine/scene/scene_description.h"

namespace engine::scene {

// One object of the scene with its templates applied.
struct TreeObject {
  std::string name;
  std::string tag = "Untagged";
  bool active = true;
  Vec3 position;
  Vec3 rotation;
  std::vector<ComponentDesc> components;
  // One of its components was of no known class: what it lacks is reported there.
  bool unknownComponent = false;
  SourcePos at;  // where the object itself (not its template) was written
  int parent = -1;
  std::vector<int> children;
};

// The scene with templates applied: objects in scene order, each before its
// subtree, so that a parent always comes before its children.
struct SceneTree {
  std::vector<TreeObject> objects;
  std::vector<int> roots;
};

}  // namespace engine::scene
