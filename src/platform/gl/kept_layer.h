#pragma once

#include <cstdint>
#include <vector>

#include "platform/gl/gl_handle.h"

namespace platform {

// A quad of the UI as the kept layer tells one from another: where it
// covers, in framebuffer pixels from the top left, and a print of all it
// draws with (its corners, colours, shape and the label's drawing).
struct QuadPrint {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::uint64_t print = 0;
};

// A part of the framebuffer, in GL's pixels from the bottom left.
struct LayerArea {
  int x = 0, y = 0, w = 0, h = 0;
  bool overlaps(const QuadPrint& q, int height) const;
};

// The UI drawn into a texture of the window's size and kept from frame to
// frame: most of the HUD stands still while the game runs, so only where a
// quad came, went or changed is drawn again, and the 3D view's stretch lays
// the texture over itself in the same pass.
class KeptLayer {
 public:
  // The areas to draw again for this frame's quads (none when nothing
  // changed); the whole layer when its size changed, when quads came or
  // went, or when most of it changed anyway.
  const std::vector<LayerArea>& update(std::vector<QuadPrint> quads, int width, int height);
  // Binds the layer's framebuffer with the scissor on area, and clears it.
  void begin(const LayerArea& area);
  // Back to the window's framebuffer, without the scissor.
  void end();
  GLuint texture() const { return colour_.get(); }

 private:
  void remake(int width, int height);

  GlFramebuffer fbo_;
  GlTexture colour_;
  int width_ = 0, height_ = 0;
  std::vector<QuadPrint> kept_;
  std::vector<LayerArea> areas_;
};

}  // namespace platform
