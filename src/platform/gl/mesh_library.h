#pragma once

#include <array>
#include <string_view>

#include "platform/gl/gl_handle.h"

namespace platform {

// Per-instance data of the scene's meshes, as the scene shader reads it.
struct MeshInstance {
  float x, y, z, layer;      // world position, texture layer
  float qx, qy, qz, qw;      // world rotation
  float sx, sy, sz, metres;  // size; metres per texture repeat (0: once a face)
  float r, g, b, a;          // material colour
  float tileU, tileV, offU, offV;
  float emission, spare1, spare2, spare3;  // the material's own light
};
// The shader's per-instance inputs: one vec4 for each four floats above.
inline constexpr int kInstanceInputs = int(sizeof(MeshInstance) / (4 * sizeof(float)));

// The procedural meshes on the GPU, each built once, with its vertex array
// wired to its own instance buffer.
class MeshLibrary {
 public:
  static constexpr int kCount = 8;
  // The renderer of an object's generated geometry (engine::kGeneratedMesh):
  // no mesh of the library, nothing drawn in its name.
  static constexpr int kGenerated = -1;
  void create();
  // Index of a mesh name (engine::kMeshNames, in their order); an unknown
  // name gives the box, `generated` kGenerated.
  static int index(std::string_view name);
  // Lies on the ground rather than standing on it, so it casts no shadow:
  // the plane, the road, and generated geometry (roads and land).
  static bool flat(int mesh) { return mesh == kPlane || mesh == kRoad || mesh == kGenerated; }
  // Meshes that stand along their odd dimension (a wheel lies on its side).
  static bool axial(int mesh) { return mesh == kCylinder || mesh == kCapsule; }
  static constexpr int kBox = 0, kCylinder = 1, kCapsule = 3, kPlane = 5, kRoad = 7;
  // After the shapes, coarse versions of the round ones (cylinder, sphere,
  // capsule, cone), drawn for what stands far off.
  static constexpr int kCoarseFirst = kCount, kAll = kCount + 4;
  static int coarse(int mesh) { return mesh >= 1 && mesh <= 4 ? kCoarseFirst + mesh - 1 : mesh; }

  // Uploads the instances and draws them all in one call.
  void draw(int mesh, const MeshInstance* instances, int count);

 private:
  struct Gpu {
    GlVertexArray vao;
    GlBuffer vertices, indices, instances;
    GLsizei indexCount = 0;
    int capacity = 0;
  };
  std::array<Gpu, kAll> meshes_;
};

}  // namespace platform
