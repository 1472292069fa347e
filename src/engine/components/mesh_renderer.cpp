/*
 * Registers a renderer's fields and gives it a material of its own on demand. Renderers may share
 * a material, so ownMaterial swaps in a copy that can be changed without recolouring the others.
 */
#include "engine/components/mesh_renderer.h"

#include "engine/object.h"
#include "engine/world.h"

namespace engine {

const ClassInfo& MeshRenderer::staticClass() {
  static const ClassInfo info =
      ClassBuilder<MeshRenderer, Component>("Renderer")
          .field("enabled", &MeshRenderer::enabled)
          .field("mesh", &MeshRenderer::mesh)
          .field("size", &MeshRenderer::size)
          .field("scale", &MeshRenderer::scale)
          .field("material", &MeshRenderer::material)
          // The material's look, read through the renderer as a player sees it.
          .property("color", {FieldKind::Color},
                    [](const MeshRenderer& r) {
                      // Without a live material the property reads as an empty Value.
                      Material* m = r.material.tryGet();
                      return m ? Value(m->color) : Value();
                    })
          .property("offset", {FieldKind::Vec2},
                    [](const MeshRenderer& r) {
                      Material* m = r.material.tryGet();
                      return m ? Value(m->offset) : Value();
                    })
          .build();
  return info;
}

Material& MeshRenderer::ownMaterial() {
  // If material was pointed elsewhere since the last copy, own_ no longer matches and a new copy
  // is made.
  if (own_.valid() && own_ == material) return *own_;
  // There must be a material to copy; the animator's ownColourOf creates one first where needed.
  Material& shared = *material;
  Material& copy = object().world().createMaterial(shared.name + " (Instance)");
  copy.color = shared.color;
  copy.texture = shared.texture;
  copy.offset = shared.offset;
  material = refTo(copy);
  own_ = material;
  return copy;
}

}  // namespace engine
