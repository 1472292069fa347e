/*
 * Gives all listed terrain pieces one of three materials at a call. awake() publishes the object
 * through Instance, and the three data methods differ only in the material they pass to apply().
 */
#include "level/children_get.h"

namespace game {

const engine::ClassInfo& ChildrenGet::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<ChildrenGet, engine::Behaviour>("ChildrenGet")
          .staticField("Instance", &ChildrenGet::Instance)
          .field("Terrain", &ChildrenGet::Terrain)
          .field("Terrain1", &ChildrenGet::Terrain1)
          .field("Terrain2", &ChildrenGet::Terrain2)
          .field("Terrain3", &ChildrenGet::Terrain3)
          .method("Terrain1Data", &ChildrenGet::Terrain1Data)
          .method("Terrain2Data", &ChildrenGet::Terrain2Data)
          .method("Terrain3Data", &ChildrenGet::Terrain3Data)
          .build();
  return info;
}

void ChildrenGet::awake() {
  Instance = engine::refTo(*this);
}

void ChildrenGet::apply(engine::Ref<engine::Material> material) {
  // Each entry must be bound, as it is dereferenced directly; an empty list changes nothing.
  for (long i = 0; i < Terrain.size(); ++i) Terrain[i]->material = material;
}

}  // namespace game
