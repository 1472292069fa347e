#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/components/material.h"
#include "engine/geometry/geometry.h"
#include "engine/reflection.h"

namespace engine {

// What a generator (a road, the land) made for its object: meshes to draw,
// each with its material, and what the bus and the cars stand on. Not
// written in scenes: the generator adds it and fills it as it starts.
// Anything that changes it bumps version, so that the picture and the
// physics take the new shapes.
class GeneratedMesh : public Component {
  ENGINE_COMPONENT(GeneratedMesh)
 public:
  struct Part {
    // For the picture alone: a renderer lets it go once it holds its own copy
    // (what the bus and the cars stand on is in collider and heights).
    std::shared_ptr<const Geometry> geometry;
    Ref<Material> material{"GeneratedMesh.material"};
    // Texture coordinates in metres: the picture repeats the material's
    // texture at its own scale. Otherwise they are in repeats already.
    bool metricUv = true;
  };
  std::vector<Part> parts;
  // Solid triangles (a road's surface and kerbs), and a grid of heights (the
  // land); either may be empty.
  std::shared_ptr<const Geometry> collider;
  std::shared_ptr<const HeightGrid> heights;
  unsigned version = 0;
};

}  // namespace engine
