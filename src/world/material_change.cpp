/*
 * Paints an object in reaction to contacts with whatever is tagged "Player". A contact that begins
 * starts ColorRed(), which hands over to ColorWhite() and is started by it again; one that ends
 * starts DefaultColor(), which paints white after a wait. They all colour through paint(), which
 * needs the renderer that start() looks up.
 */
#include "engine/components/material.h"
#include "world/scenery_effects.h"

namespace game {

namespace {
bool isBus(const engine::Collision& c) {
  return c.other->tag() == "Player";
}
}  // namespace

const engine::ClassInfo& MaterialChange::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<MaterialChange, engine::Behaviour>("MaterialChange")
          .staticField("Instance", &MaterialChange::Instance)
          .field("rend", &MaterialChange::rend)
          .build();
  return info;
}

void MaterialChange::start() {
  Instance = engine::refTo(*this);
  rend = object().getComponent<engine::MeshRenderer>();
}

void MaterialChange::onContactEnter(const engine::Collision& c) {
  if (isBus(c)) startRoutine("ColorRed", ColorRed());
}

void MaterialChange::onContactExit(const engine::Collision& c) {
  if (isBus(c)) startRoutine("DefaultColor", DefaultColor());
}

void MaterialChange::paint(engine::Color c) {
  rend->ownMaterial().color = c;
}

// Red and white start each other: one touch keeps the object flashing.
engine::Routine MaterialChange::ColorRed() {
  co_await engine::wait(0);
  paint({1, 0, 0, 1});
  startRoutine("ColorWhite", ColorWhite());
}

// ColorRed() starts this straight after painting, so the first wait is how long red shows and the
// second how long white does.
engine::Routine MaterialChange::ColorWhite() {
  co_await engine::wait(0.4);
  paint({1, 1, 1, 1});
  co_await engine::wait(0.4);
  startRoutine("ColorRed", ColorRed());
}

engine::Routine MaterialChange::DefaultColor() {
  co_await engine::wait(0.4);
  paint({1, 1, 1, 1});
}

}  // namespace game
