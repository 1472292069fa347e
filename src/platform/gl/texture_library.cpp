#include "platform/gl/texture_library.h"

#include "platform/gl/texture_painter.h"

namespace platform {

namespace {
constexpr int kSize = 256;
}

void TextureLibrary::create() {
  const auto& looks = textureLooks();
  array_ = makeTexture();
  glBindTexture(GL_TEXTURE_2D_ARRAY, array_.get());
  int levels = 0;
  for (int s = kSize; s > 0; s /= 2) ++levels;
  glTexStorage3D(GL_TEXTURE_2D_ARRAY, levels, GL_RGBA8, kSize, kSize, GLsizei(looks.size()));
  for (std::size_t i = 0; i < looks.size(); ++i) {
    auto pixels = paintTexture(looks[i].name, kSize);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, GLint(i), kSize, kSize, 1, GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels.data());
  }
  glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
  // Nearest between mip levels: most of the look of trilinear for far less
  // work per pixel on a software rasteriser.
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

int TextureLibrary::layer(std::string_view name) const {
  const auto& looks = textureLooks();
  for (std::size_t i = 1; i < looks.size(); ++i)
    if (looks[i].name == name) return int(i);
  return 0;
}

float TextureLibrary::metresPerRepeat(int layer) const {
  const auto& looks = textureLooks();
  return layer >= 0 && layer < int(looks.size()) ? looks[layer].metresPerRepeat : 0;
}

}  // namespace platform
