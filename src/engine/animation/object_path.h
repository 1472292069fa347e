#pragma once

#include <string_view>

namespace engine {

class GameObject;

// The object at a path of child names from `from` ("" or "." is `from`
// itself, ".." its parent); null when a step names no object.
GameObject* objectAtPath(GameObject& from, std::string_view path);

}  // namespace engine
