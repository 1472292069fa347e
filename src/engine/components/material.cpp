#include "engine/components/material.h"

namespace engine {

const ClassInfo& Material::staticClass() {
  static const ClassInfo info = [] {
    ClassInfo i = ClassBuilder<Material, Component>("Material")
                      .field("name", &Material::name)
                      .field("color", &Material::color)
                      .field("texture", &Material::texture)
                      .field("offset", &Material::offset)
                      .field("tiling", &Material::tiling)
                      .build();
    i.create = nullptr;  // materials are scene assets, not placed on objects
    return i;
  }();
  return info;
}

}  // namespace engine
