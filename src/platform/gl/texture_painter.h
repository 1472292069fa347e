#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/components/material.h"

namespace platform {

// The textures the game can name, in layer order (layer 0 is plain white),
// and how each is laid on a mesh: the engine's list, which the scene check
// knows too. paintTexture paints each of them.
using engine::TextureLook;
using engine::textureLooks;

// Paints one texture, size x size RGBA, rows from the bottom as GL takes them. Colour channels
// carry the pattern; alpha says where the material's colour tints it (255)
// and where the pattern keeps its own colour (0: lane marks, windows).
std::vector<std::uint8_t> paintTexture(std::string_view name, int size);

// The particle sprites, in layer order: white, with their shape in alpha.
const std::vector<std::string_view>& particleSprites();

}  // namespace platform
