#pragma once

#include <string>
#include <vector>

#include "platform/gl/gl_handle.h"
#include "platform/gl/scene_view.h"
#include "platform/gl/shader_program.h"

namespace engine {
class World;
class ParticleSystem;
}  // namespace engine

namespace platform {

// One particle on screen: its centre and sprite layer, two half-axes in the
// world (the first's w the distance along the view, for sorting), its colour.
struct ParticleInstance {
  float cx, cy, cz, layer;
  float ax, ay, az, depth;
  float bx, by, bz, pad;
  float r, g, b, a;
};

// The particles of every shown effect as quads facing the view: all the
// blended ones in one instanced draw, back to front, and all the glowing
// (added) ones in a second; every sprite is a layer of one texture.
class ParticlePass {
 public:
  // Most particles drawn in one frame; the buffers are this size from the start.
  static constexpr std::size_t kMaxDrawn = 4096;

  bool create(bool gles, std::string& error);
  // share: the part of each effect's particles drawn (0..1), for a
  // cheaper picture.
  void draw(const engine::World& world, const SceneView& view, float share = 1);

 private:
  void collect(const engine::World& world, const SceneView& view, float share);
  void add(const engine::ParticleSystem& ps, const SceneView& view, float share);
  void submit(const std::vector<ParticleInstance>& list, std::size_t first);

  ShaderProgram shader_;
  GlVertexArray vao_;
  GlBuffer buffer_;
  GlTexture sprites_;
  std::vector<ParticleInstance> blended_, added_;
};

}  // namespace platform
