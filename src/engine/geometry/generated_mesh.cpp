/*
 * Describes GeneratedMesh without any fields, so reflection lists none of its contents.
 */
#include "engine/geometry/generated_mesh.h"

namespace engine {

const ClassInfo& GeneratedMesh::staticClass() {
  static const ClassInfo info = ClassBuilder<GeneratedMesh, Component>("GeneratedMesh").build();
  return info;
}

}  // namespace engine
