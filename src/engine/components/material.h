#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/reflection.h"

namespace engine {

// A scene asset shared by the renderers that use it: colour and texture.
class Material : public Component {
  ENGINE_COMPONENT(Material)
 public:
  std::string name;
  Color color;
  std::string texture;  // a procedural texture by name, or none
  Vec2 offset;          // scrolls the texture
  Vec2 tiling{1, 1};    // repeats of the texture across the mesh
};

}  // namespace engine
