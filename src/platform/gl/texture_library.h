#pragma once

#include <string_view>
#include <vector>

#include "platform/gl/gl_handle.h"

namespace platform {

// Every procedural texture of the scenes in the layers of one array texture,
// so that meshes of any texture share a draw. A layer is painted the first
// time a scene uses it: start-up pays only for what the first scene shows.
class TextureLibrary {
 public:
  void create();
  GLuint texture() const { return array_.get(); }
  // The layer of a texture name, painted now if it is not yet; layer 0
  // (plain) for none or an unknown name.
  int use(std::string_view name);
  float metresPerRepeat(int layer) const;

 private:
  void paint(int layer);

  GlTexture array_;
  int levels_ = 0;
  std::vector<bool> painted_;
};

}  // namespace platform
