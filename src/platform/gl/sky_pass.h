#pragma once

#include <string>

#include "platform/gl/gl_handle.h"
#include "platform/gl/scene_view.h"
#include "platform/gl/shader_program.h"

namespace platform {

// The sky with, at night, its stars or, in rain, its clouds: drawn after
// the scene's solid meshes at the far plane, so only the pixels nothing
// covers pay for it.
class SkyPass {
 public:
  bool create(bool gles, std::string& error);
  void draw(const SceneView& view);

 private:
  ShaderProgram sky_, stars_;
  GlVertexArray emptyVao_, starVao_;
  GlBuffer starBuffer_;
  GlTexture cloudNoise_;
  int starCount_ = 0;
};

}  // namespace platform
