#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// How a procedural texture is laid on a mesh.
struct TextureLook {
  std::string_view name;
  // Metres of the surface one repeat covers; 0 lays it once over each face.
  float metresPerRepeat;
};

// The textures the game can name, in layer order; layer 0 is plain white.
const std::vector<TextureLook>& textureLooks();

// Paints one texture, size x size RGBA, rows from the bottom as GL takes them. Colour channels
// carry the pattern; alpha says where the material's colour tints it (255)
// and where the pattern keeps its own colour (0: lane marks, windows).
std::vector<std::uint8_t> paintTexture(std::string_view name, int size);

// The particle sprites, in layer order: white, with their shape in alpha.
const std::vector<std::string_view>& particleSprites();

}  // namespace platform
