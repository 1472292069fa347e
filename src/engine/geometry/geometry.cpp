/*
 * Works out the box around a mesh and the height of the land at a point, both in the object's
 * frame.
 */
#include "engine/geometry/geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Geometry::computeBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = {};
    return;
  }
  // Starts from a real vertex: starting from zero would stretch the box to the origin for a mesh
  // that lies away from it.
  boundsMin = boundsMax = vertices.front().position;
  for (const GeometryVertex& v : vertices) {
    const Vec3& p = v.position;
    boundsMin = {std::min(boundsMin.x, p.x), std::min(boundsMin.y, p.y),
                 std::min(boundsMin.z, p.z)};
    boundsMax = {std::max(boundsMax.x, p.x), std::max(boundsMax.y, p.y),
                 std::max(boundsMax.z, p.z)};
  }
}

float HeightGrid::heightAt(float x, float z) const {
  if (!valid()) return origin.y;
  float fx = std::clamp((x - origin.x) / cell, 0.0f, float(columns - 1));
  float fz = std::clamp((z - origin.z) / cell, 0.0f, float(rows - 1));
  // On the far edge fx is columns - 1, so with 5 columns c stays 3 and u becomes 1, which keeps c
  // + 1 inside the grid.
  int c = std::min(int(fx), columns - 2), r = std::min(int(fz), rows - 2);
  float u = fx - float(c), v = fz - float(r);
  // Both triangles share these corners. With heights 0 here, 2 at (1, 0) and 4 at (1, 1), u 0.5
  // and v 0.25 give 1 + 0.5 = 1.5.
  float h00 = sample(c, r), h11 = sample(c + 1, r + 1);
  // The diagonal from (0, 0) to (1, 1) splits the cell in two triangles.
  float h = u >= v ? h00 + (sample(c + 1, r) - h00) * u + (h11 - sample(c + 1, r)) * v
                   : h00 + (sample(c, r + 1) - h00) * v + (h11 - sample(c, r + 1)) * u;
  return origin.y + h;
}

}  // namespace engine
