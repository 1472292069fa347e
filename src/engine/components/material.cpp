/*
 * Keeps one table of the texture names a material may use, which the name check searches, and
 * describes Material's fields for reflection. Both the table and the description are built on
 * first use and then shared.
 */
#include "engine/components/material.h"

namespace engine {

const std::vector<TextureLook>& textureLooks() {
  static const std::vector<TextureLook> looks = {
      {"", 0},         {"sky-day", 0}, {"sky-night", 0}, {"ground", 6},       {"grass", 4},
      {"mud", 5},      {"gravel", 3},  {"bus", 0},       {"burnt", 0},        {"asphalt", 8},
      {"concrete", 4}, {"water", 6},   {"rock", 4},      {"brick", 3},        {"checker", 2},
      {"wood", 2},     {"metal", 2},   {"glass", 0},     {"sky-overcast", 0}, {"sign-fuel", 0}};
  return looks;
}

// Compares whole names, case included, so "Grass" fails where "grass" passes.
bool isTextureName(std::string_view name) {
  for (const TextureLook& t : textureLooks())
    if (t.name == name) return true;
  return false;
}

const ClassInfo& Material::staticClass() {
  // The lambda runs once, giving a place to change the built description before it becomes const.
  static const ClassInfo info = [] {
    ClassInfo i = ClassBuilder<Material, Component>("Material")
                      .field("name", &Material::name)
                      .field("color", &Material::color)
                      .field("texture", &Material::texture)
                      .field("offset", &Material::offset)
                      .field("tiling", &Material::tiling)
                      .field("emission", &Material::emission)
                      .build();
    i.create = nullptr;  // materials are scene assets, not placed on objects
    return i;
  }();
  return info;
}

}  // namespace engine
