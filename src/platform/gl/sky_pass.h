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
  // How far below the horizon the dome reaches (the sine of the angle): the
  // sky is wholly the far land's colour there, as is all that lies under it.
  static constexpr float kDomeFoot = -0.2f;

  bool create(bool gles, std::string& error);
  void draw(const SceneView& view);

 private:
  ShaderProgram sky_, stars_;
  GlVertexArray domeVao_, starVao_;
  GlBuffer domeBuffer_, starBuffer_;
  int domeCount_ = 0;
  GlTexture cloudNoise_;
  int starCount_ = 0;
};

}  // namespace platform
