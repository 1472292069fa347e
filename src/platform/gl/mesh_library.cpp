/*
 * Builds each procedural mesh once, keeps it on the GPU, and draws many copies of one with a
 * single instanced call. create() needs a current GL context and must run before draw(), which
 * relies on the vertex arrays wired there. A slot from index(), or its coarse counterpart, picks
 * the mesh.
 */
#include "platform/gl/mesh_library.h"

#include <cstddef>

#include "engine/components/mesh_renderer.h"
#include "platform/gl/mesh_builder.h"

namespace platform {

namespace {
// The shapes are the engine's names, `generated` last and left out.
constexpr const auto& kNames = engine::kMeshNames;
static_assert(kNames.size() == MeshLibrary::kCount + 1 &&
              kNames[MeshLibrary::kCount] == engine::kGeneratedMesh);
// The class's constants and coarse() count on these positions: names 1 to 4 must be the round
// shapes, so reordering the engine's list stops the build here.
static_assert(kNames[MeshLibrary::kBox] == "box" && kNames[MeshLibrary::kCylinder] == "cylinder" &&
              kNames[MeshLibrary::kCapsule] == "capsule" && kNames[2] == "sphere" &&
              kNames[4] == "cone" && kNames[MeshLibrary::kPlane] == "plane" &&
              kNames[MeshLibrary::kRoad] == "road");
}  // namespace

int MeshLibrary::index(std::string_view name) {
  for (int i = 0; i < kCount; ++i)
    if (kNames[i] == name) return i;
  if (name == engine::kGeneratedMesh) return kGenerated;
  return kBox;
}

void MeshLibrary::create() {
  for (int i = 0; i < kAll; ++i) {
    // Slots 0 to 7 are the full shapes; 8 to 11 step back to names 1 to 4, so slot 9 takes
    // kNames[2], the coarse sphere.
    MeshData data = i < kCount ? buildMesh(kNames[i]) : buildMesh(kNames[i - kCount + 1], true);
    Gpu& g = meshes_[i];
    g.vao = makeVertexArray();
    g.vertices = makeBuffer();
    g.indices = makeBuffer();
    g.instances = makeBuffer();
    g.indexCount = GLsizei(data.indices.size());
    glBindVertexArray(g.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices.get());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    const GLsizei vs = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, vs, (void*)offsetof(MeshVertex, px));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, vs, (void*)offsetof(MeshVertex, nx));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, vs, (void*)offsetof(MeshVertex, u));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, g.instances.get());
    const GLsizei is = sizeof(MeshInstance);
    for (int a = 0; a < kInstanceInputs; ++a) {
      glEnableVertexAttribArray(3 + a);
      // The pointer captures the instance buffer bound above; six vec4s fill locations 3 to 8 at
      // byte offsets 0 to 80.
      glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, is, (void*)(std::size_t(a) * 16));
      glVertexAttribDivisor(3 + a, 1);
    }
    glBindVertexArray(0);
  }
}

void MeshLibrary::draw(int mesh, const MeshInstance* instances, int count) {
  if (count <= 0) return;
  Gpu& g = meshes_[mesh];
  glBindVertexArray(g.vao.get());
  glBindBuffer(GL_ARRAY_BUFFER, g.instances.get());
  if (count > g.capacity) {
    // Grows to twice the need, so 10 instances reserve 20 and an 11th needs no new storage. The
    // buffer keeps its name, so the vertex array stays valid.
    g.capacity = count * 2;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.capacity * sizeof(MeshInstance)), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(count * sizeof(MeshInstance)), instances);
  glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_SHORT, nullptr, count);
}

}  // namespace platform
