/*
 * Describes a geometry's index and vertex arrays to Bullet without copying them, then builds a
 * static triangle mesh on that description. Callers can test a geometry with usable before
 * constructing a shape.
 */
#include "platform/physics/triangle_shape.h"

#include <cstdint>

namespace platform {

TriangleSource::TriangleSource(std::shared_ptr<const engine::Geometry> g) : geometry(std::move(g)) {
  btIndexedMesh m;
  m.m_numTriangles = int(geometry->indices.size() / 3);
  m.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(geometry->indices.data());
  m.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
  m.m_numVertices = int(geometry->vertices.size());
  // Taking front needs at least one vertex, which usable ensures because each index must lie below
  // the vertex count.
  m.m_vertexBase = reinterpret_cast<const unsigned char*>(&geometry->vertices.front().position);
  m.m_vertexStride = sizeof(engine::GeometryVertex);
  m.m_indexType = PHY_INTEGER;
  m.m_vertexType = PHY_FLOAT;
  mesh.addIndexedMesh(m, PHY_INTEGER);
}

// TriangleSource is the first base, so mesh is filled in before Bullet receives its address and
// builds the tree.
TriangleShape::TriangleShape(std::shared_ptr<const engine::Geometry> geometry)
    : TriangleSource(std::move(geometry)), btBvhTriangleMeshShape(&mesh, true, true) {}

bool TriangleShape::usable(const engine::Geometry& g) {
  if (g.indices.size() < 3 || g.indices.size() % 3 != 0) return false;
  for (std::uint32_t i : g.indices)
    if (i >= g.vertices.size()) return false;
  return true;
}

}  // namespace platform
