/*
 * Hands out layers of an array texture to looks in the order they are first asked for, and fills
 * each with a painted picture and its mip chain. Two lists that mirror each other, look to layer
 * and layer to look, are the record from which the whole array can be painted again when it grows
 * or changes detail. create must run before use, which indexes those lists. A layer number stays
 * valid through a repaint, while the texture's name does not.
 */
#include "platform/gl/texture_library.h"

#include <cstdint>

#include "platform/gl/texture_painter.h"

namespace platform {

namespace {
constexpr int kSize = 256;
constexpr int kFirstCapacity = 8;  // a scene rarely shows more
}  // namespace

void TextureLibrary::create() {
  levels_ = 0;
  // Counts 256, 128 and so on down to 1: nine levels.
  for (int s = kSize; s > 0; s /= 2) ++levels_;
  layerOfLook_.assign(textureLooks().size(), -1);
  lookOfLayer_.clear();
  // No layer is taken yet, so this paints nothing; use("") then claims layer 0 for look 0, the one
  // unknown names fall back to.
  allocate(kFirstCapacity);
  use("");
}

void TextureLibrary::setHalfDetail(bool half) {
  const int skipped = half ? 1 : 0;
  // Without an array the request is not remembered, so it has to come after create().
  if (skipped == skipped_ || !array_) return;
  skipped_ = skipped;
  allocate(capacity_);
}

void TextureLibrary::allocate(int layers) {
  capacity_ = layers;
  array_ = makeTexture();
  glBindTexture(GL_TEXTURE_2D_ARRAY, array_.get());
  // Storage made this way cannot be resized, hence a new texture each time. With one level skipped
  // it has eight levels, from 128 pixels down.
  glTexStorage3D(GL_TEXTURE_2D_ARRAY, levels_ - skipped_, GL_RGBA8, kSize >> skipped_,
                 kSize >> skipped_, layers);
  // Nearest between mip levels: most of the look of trilinear for far less
  // work per pixel on a software rasteriser.
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
  for (std::size_t layer = 0; layer < lookOfLayer_.size(); ++layer)
    paint(lookOfLayer_[layer], int(layer));
}

void TextureLibrary::paint(int look, int layer) {
  // Painted at full size even when the top level is left out, so the smaller levels are the same
  // averages in both modes.
  std::vector<std::uint8_t> level = paintTexture(textureLooks()[look].name, kSize);
  std::vector<std::uint8_t> next;
  glBindTexture(GL_TEXTURE_2D_ARRAY, array_.get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  int size = kSize;
  for (int l = 0; l < levels_; ++l) {
    // Level 1 of the chain, 128 pixels, becomes the array's level 0 when one is skipped.
    if (l >= skipped_)
      glTexSubImage3D(GL_TEXTURE_2D_ARRAY, l - skipped_, 0, 0, layer, size, size, 1, GL_RGBA,
                      GL_UNSIGNED_BYTE, level.data());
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
          // Adding 2 rounds to the nearest: a sum of 7 gives 2, not 1.
          next[(std::size_t(y) * half + x) * 4 + c] = std::uint8_t((sum + 2) / 4);
        }
    level.swap(next);
    size = half;
  }
}

int TextureLibrary::use(std::string_view name) {
  const auto& looks = textureLooks();
  int look = 0;
  for (std::size_t i = 1; i < looks.size(); ++i)
    if (looks[i].name == name) look = int(i);
  if (layerOfLook_[look] >= 0) return layerOfLook_[look];
  int layer = int(lookOfLayer_.size());
  // Both lists are filled in before allocate, which paints from them: the ninth look gets layer 8,
  // finds 8 layers full and is painted with the others into 16.
  lookOfLayer_.push_back(look);
  layerOfLook_[look] = layer;
  if (layer >= capacity_)
    allocate(capacity_ * 2);  // repaints every layer into the larger array
  else
    paint(look, layer);
  return layer;
}

float TextureLibrary::metresPerRepeat(int layer) const {
  if (layer < 0 || layer >= int(lookOfLayer_.size())) return 0;
  return textureLooks()[lookOfLayer_[layer]].metresPerRepeat;
}

}  // namespace platform
