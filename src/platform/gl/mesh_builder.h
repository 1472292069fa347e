#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// One corner of a mesh: position, outward normal, texture coordinate.
struct MeshVertex {
  float px, py, pz;
  float nx, ny, nz;
  float u, v;
};

// A procedural mesh of unit size centred on its object (the renderer's size
// scales it), with triangles wound counter-clockwise seen from outside.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;
};

// The shapes the scenes name (engine::kMeshNames but `generated`, which is
// no shape of its own): box, cylinder, sphere, capsule, cone, plane, ramp,
// road. A name it does not know gives a box, so a typo still shows.
// Coarse: the round ones with fewer corners, for what is seen from afar.
MeshData buildMesh(std::string_view name, bool coarse = false);
bool knownMesh(std::string_view name);

}  // namespace platform
