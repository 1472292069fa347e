#pragma once

#include <string>

#include "engine/component.h"
#include "engine/components/material.h"
#include "engine/reflection.h"

namespace engine {

// Draws a procedural mesh (box, cylinder, sphere, capsule, cone, plane, road)
// with a material; reflected as "Renderer".
class MeshRenderer : public Component {
  ENGINE_COMPONENT(MeshRenderer)
 public:
  bool enabled = true;
  std::string mesh = "box";
  Vec3 size{1, 1, 1};
  Ref<Material> material{"Renderer.material"};
};

}  // namespace engine
