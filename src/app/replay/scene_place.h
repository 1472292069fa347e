#pragma once

#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace replay {

// Where an object stands in its scene, as child indices from its root's
// place among the roots: the same object in a replay, whatever its name.
std::vector<int> placeOf(const engine::World& world, const engine::GameObject& object);
// The object at that place, or null.
engine::GameObject* objectAt(const engine::World& world, const std::vector<int>& place);

}  // namespace replay
