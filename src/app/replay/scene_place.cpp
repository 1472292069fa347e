/*
 * Turns a scene object into a list of sibling indices and back, so it can be found again without
 * its name. placeOf climbs to the root and objectAt walks down, which agree only while roots and
 * children keep their order.
 */
#include "app/replay/scene_place.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/world.h"

namespace replay {

std::vector<int> placeOf(const engine::World& world, const engine::GameObject& object) {
  std::vector<int> place;
  const engine::GameObject* o = &object;
  while (const engine::GameObject* parent = o->parent().tryGet()) {
    for (int i = 0; i < parent->childCount(); ++i)
      if (&parent->child(i) == o) place.push_back(i);
    o = parent;
  }
  const auto& roots = world.roots();
  for (std::size_t i = 0; i < roots.size(); ++i)
    if (&world.objectAt(roots[i]) == o) place.push_back(int(i));
  // The climb gathers from the object upwards: child 2 of child 0 of root 1 comes as 2, 0, 1 and
  // is returned as 1, 0, 2.
  std::reverse(place.begin(), place.end());
  return place;
}

engine::GameObject* objectAt(const engine::World& world, const std::vector<int>& place) {
  const auto& roots = world.roots();
  if (place.empty() || place[0] < 0 || std::size_t(place[0]) >= roots.size()) return nullptr;
  engine::GameObject* o = &world.objectAt(roots[std::size_t(place[0])]);
  for (std::size_t i = 1; i < place.size(); ++i) {
    if (place[i] < 0 || place[i] >= o->childCount()) return nullptr;
    o = &o->child(place[i]);
  }
  return o;
}

}  // namespace replay
