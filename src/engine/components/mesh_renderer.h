#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/components/material.h"
#include "engine/reflection.h"

namespace engine {

// What a Renderer's `mesh` can name: the procedural shapes the platform
// builds, in the order it keeps them, and last `generated`: the object's
// generated geometry (a road's or the land's, see GeneratedMesh) is drawn
// with this renderer's material, and the renderer draws nothing of its own.
inline constexpr std::string_view kGeneratedMesh = "generated";
inline constexpr std::array<std::string_view, 9> kMeshNames = {
    "box", "cylinder", "sphere", "capsule", "cone", "plane", "ramp", "road", kGeneratedMesh};

constexpr bool isMeshName(std::string_view name) {
  for (std::string_view n : kMeshNames)
    if (n == name) return true;
  return false;
}

// Draws a procedural mesh (one of kMeshNames) with a material; reflected as
// "Renderer".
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
