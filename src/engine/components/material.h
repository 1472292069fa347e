#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/reflection.h"

namespace engine {

// A procedural texture a material can name, and how it is laid on a mesh.
struct TextureLook {
  std::string_view name;
  // Metres of the surface one repeat covers; 0 lays it once over each face.
  float metresPerRepeat;
};

// The textures a Material's `texture` can name (the platform paints each), in
// the platform's layer order; the first, "", is none (plain white).
const std::vector<TextureLook>& textureLooks();
bool isTextureName(std::string_view name);

// A scene asset shared by the renderers that use it: colour, texture and
// how strongly it shines by its own light.
class Material : public Component {
  ENGINE_COMPONENT(Material)
 public:
  std::string name;
  Color color;
  std::string texture;  // a procedural texture by name, or none
  Vec2 offset;          // scrolls the texture
  Vec2 tiling{1, 1};    // repeats of the texture across the mesh
  // Light of its own, as a share of its colours shown whatever lights it:
  // 0 for what only reflects light, 1 for a lamp or a lit sign at full
  // strength in the dark, more for a lamp that outshines daylight.
  float emission = 0;
};

}  // namespace engine
