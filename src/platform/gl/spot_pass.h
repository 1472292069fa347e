#pragma once

#include <string>
#include <vector>

#include "platform/gl/gl_handle.h"
#include "platform/gl/scene_view.h"
#include "platform/gl/shader_program.h"

namespace platform {

// One soft round spot: a centre and two half-axes in the world.
struct SpotInstance {
  float cx, cy, cz, halo;  // halo 1: a lamp's glow, soft from its middle out
  float ax, ay, az, pad1;
  float bx, by, bz, pad2;
  float r, g, b, a;
};

// Soft spots drawn as instanced quads: the blob shadows lying on the ground
// and the halos of bright lamps.
class SpotPass {
 public:
  bool create(bool gles, std::string& error);
  void draw(const SceneView& view, const std::vector<SpotInstance>& spots, bool onGround);

 private:
  ShaderProgram shader_;
  GlVertexArray vao_;
  GlBuffer buffer_;
  std::size_t capacity_ = 0;
};

}  // namespace platform
