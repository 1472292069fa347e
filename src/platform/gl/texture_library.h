#pragma once

#include <string_view>
#include <vector>

#include "platform/gl/gl_handle.h"

namespace platform {

// The procedural textures of the scenes in the layers of one array texture,
// so that meshes of any texture share a draw. A texture is painted into the
// next free layer the first time a scene uses it: start-up pays only for
// what the first scene shows, and memory only for what is shown at all.
class TextureLibrary {
 public:
  void create();
  GLuint texture() const { return array_.get(); }
  // The layer holding a texture, painted now if it is not yet; layer 0
  // (plain) for none or an unknown name.
  int use(std::string_view name);
  // Metres of surface one repeat of the texture in that layer covers.
  float metresPerRepeat(int layer) const;
  // With the 3D view at half the window's resolution its sharpest level is
  // hardly ever read: the array is then kept without it (a quarter of the
  // memory), repainted when this changes. The array's name changes with it.
  void setHalfDetail(bool half);

 private:
  void allocate(int layers);
  void paint(int look, int layer);

  GlTexture array_;
  int levels_ = 0;                // of the whole chain, from the painted size down
  int skipped_ = 0;               // levels of it left out at the top
  std::vector<int> layerOfLook_;  // -1 while not painted
  std::vector<int> lookOfLayer_;
  int capacity_ = 0;
};

}  // namespace platform
