#pragma once

#include <string_view>

#include "platform/gl/gl_handle.h"

namespace platform {

// Every procedural texture of the scenes, painted once at start-up into the
// layers of one array texture, so that meshes of any texture share a draw.
class TextureLibrary {
 public:
  void create();
  GLuint texture() const { return array_.get(); }
  // Layer 0 (plain) for none or an unknown name.
  int layer(std::string_view name) const;
  float metresPerRepeat(int layer) const;

 private:
  GlTexture array_;
};

}  // namespace platform
