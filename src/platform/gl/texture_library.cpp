#include "platform/gl/texture_library.h"

#include <cstdint>

#include "platform/gl/texture_painter.h"

namespace platform {

namespace {
constexpr int kSize = 256;
}

void TextureLibrary::create() {
  const auto& looks = textureLooks();
  array_ = makeTexture();
  glBindTexture(GL_TEXTURE_2D_ARRAY, array_.get());
  levels_ = 0;
  for (int s = kSize; s > 0; s /= 2) ++levels_;
  glTexStorage3D(GL_TEXTURE_2D_ARRAY, levels_, GL_RGBA8, kSize, kSize, GLsizei(looks.size()));
  // Nearest between mip levels: most of the look of trilinear for far less
  // work per pixel on a software rasteriser.
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
  painted_.assign(looks.size(), false);
  paint(0);
}

void TextureLibrary::paint(int layer) {
  painted_[layer] = true;
  std::vector<std::uint8_t> level = paintTexture(textureLooks()[layer].name, kSize);
  std::vector<std::uint8_t> next;
  glBindTexture(GL_TEXTURE_2D_ARRAY, array_.get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  int size = kSize;
  for (int l = 0; l < levels_; ++l) {
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, l, 0, 0, layer, size, size, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                    level.data());
    if (size == 1) break;
    // The next level down: each pixel the mean of four.
    int half = size / 2;
    next.assign(std::size_t(half) * half * 4, 0);
    for (int y = 0; y < half; ++y)
      for (int x = 0; x < half; ++x)
        for (int c = 0; c < 4; ++c) {
          auto at = [&](int xx, int yy) {
            return int(level[(std::size_t(yy) * size + xx) * 4 + c]);
          };
          int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) +
                    at(2 * x + 1, 2 * y + 1);
          next[(std::size_t(y) * half + x) * 4 + c] = std::uint8_t((sum + 2) / 4);
        }
    level.swap(next);
    size = half;
  }
}

int TextureLibrary::use(std::string_view name) {
  if (name.empty()) return 0;
  const auto& looks = textureLooks();
  for (std::size_t i = 1; i < looks.size(); ++i)
    if (looks[i].name == name) {
      if (!painted_[i]) paint(int(i));
      return int(i);
    }
  return 0;
}

float TextureLibrary::metresPerRepeat(int layer) const {
  const auto& looks = textureLooks();
  return layer >= 0 && layer < int(looks.size()) ? looks[layer].metresPerRepeat : 0;
}

}  // namespace platform
