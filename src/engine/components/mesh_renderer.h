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
  Vec3 scale{1, 1, 1};  // what an animation grows or shrinks the drawn size by
  Ref<Material> material{"Renderer.material"};

  // This renderer's own copy of its material, made on first use, so that a
  // change to it shows on this object alone and not on all that share it.
  Material& ownMaterial();

 private:
  Ref<Material> own_;
};

}  // namespace engine
