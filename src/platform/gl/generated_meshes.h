#pragma once

#include <memory>
#include <vector>

#include "engine/geometry/generated_mesh.h"
#include "platform/gl/gl_handle.h"
#include "platform/gl/mesh_library.h"
#include "platform/gl/scene_view.h"
#include "platform/gl/texture_library.h"
#include "platform/gl/triangle_heights.h"

namespace engine {
class World;
}

namespace platform {

// What the game generates to draw (roads, the land) on the GPU: a
// component's parts uploaded once per version into one vertex and one index
// buffer, freed with the component; the parts' own corners are let go once
// uploaded. Each frame the parts in view are drawn with the scene's
// mesh shader, and the generated surfaces tell the shadows where the ground is.
class GeneratedMeshes {
 public:
  enum Layer { kRoads, kLand };  // the land is drawn after everything on it

  // Follows the world's generated meshes, then picks the parts in view with
  // their materials into this frame's draw lists.
  void collect(const engine::World& world, const SceneView& view, TextureLibrary& textures);
  // Draws the picked parts of one layer, the see-through ones or the others,
  // those in a headlamp's reach or the others.
  void draw(Layer layer, bool blended, bool lit) const;
  // The highest generated surface under (x, z) not above top, or -1e9.
  float groundBelow(float x, float z, float top) const;
  // Whether any see-through part is in this frame's lists.
  bool anyBlended() const {
    return !(items_[0][1][0].empty() && items_[0][1][1].empty() && items_[1][1][0].empty() &&
             items_[1][1][1].empty());
  }
  // Parts drawn in the last frame, for the tests of culling.
  int drawnParts() const { return drawn_; }

 private:
  struct Part {
    GlVertexArray vao;  // over its entry's buffers, from its own first corner
    std::size_t firstVertex = 0;
    std::size_t indexOffset = 0;  // bytes into its entry's indices
    GLsizei count = 0;            // 0: nothing to draw
    GLenum indexType = GL_UNSIGNED_INT;
    engine::Vec3 centre;  // of its bounds, in its object's frame
    float radius = 0;
  };
  struct Entry {
    engine::Ref<engine::GeneratedMesh> source;
    unsigned version = 0;
    GlBuffer vertices, indices;  // of all its parts
    std::vector<Part> parts;
    std::shared_ptr<const engine::HeightGrid> heights;
    TriangleHeights surface;
    bool seen = false;
  };
  struct Item {
    const Part* part;
    MeshInstance instance;
  };

  void follow(const engine::World& world);
  static void upload(Entry& e, engine::GeneratedMesh& mesh);

  std::vector<std::unique_ptr<Entry>> entries_;
  // The entries shown this frame, where their objects stand, for the shadows.
  struct Shown {
    const Entry* entry;
    engine::Vec3 position;
    engine::Quat rotation;
  };
  std::vector<Shown> shown_;
  // Kept between frames, so that a steady scene allocates nothing.
  std::vector<Item> items_[2][2][2];  // [layer][blended][lit]
  int drawn_ = 0;
};

}  // namespace platform
