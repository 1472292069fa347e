/*
 * Drives small scene effects from the game clock. MovingTextures and CamRotate work out their
 * state afresh from the total game time, so they store no progress, while ObjectRotation adds a
 * small turn to the current rotation each frame. DisableVSync acts once, setting the target frame
 * rate at start.
 */
#include "world/scenery_effects.h"

#include <cmath>

#include "engine/components/material.h"
#include "engine/runtime.h"

namespace game {

const engine::ClassInfo& MovingTextures::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<MovingTextures, engine::Behaviour>("MovingTextures")
          .field("speed", &MovingTextures::speed)
          .build();
  return info;
}

const engine::ClassInfo& ObjectRotation::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<ObjectRotation, engine::Behaviour>("ObjectRotation")
          .staticField("Instance", &ObjectRotation::Instance)
          .field("speed", &ObjectRotation::speed)
          .field("x", &ObjectRotation::x)
          .field("y", &ObjectRotation::y)
          .field("z", &ObjectRotation::z)
          .build();
  return info;
}

const engine::ClassInfo& CamRotate::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<CamRotate, engine::Behaviour>("CamRotate")
          .field("target", &CamRotate::target)
          .field("distance", &CamRotate::distance)
          .build();
  return info;
}

const engine::ClassInfo& DisableVSync::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<DisableVSync, engine::Behaviour>("DisableVSync").build();
  return info;
}

void MovingTextures::update() {
  // At speed 0.5 and game time 10 the offset is 5. As it comes from the total time, changing speed
  // midway makes the texture jump.
  float offset = float(engine::gameClock().gameTime()) * speed;
  object().component<engine::MeshRenderer>().ownMaterial().offset = {offset, 0};
}

void ObjectRotation::update() {
  // The speed is in degrees per unit of clock time: 90 with a frame of 0.02 turns 1.8 degrees.
  // With several flags set, each turn starts from the rotation the one before it left.
  float a = speed * engine::gameClock().deltaTime();
  engine::GameObject& o = object();
  // Each turn about the object's own axis, one after the other.
  if (x) o.setLocalRotation(o.localRotation() * engine::Quat::fromEulerDegrees({a, 0, 0}));
  if (y) o.setLocalRotation(o.localRotation() * engine::Quat::fromEulerDegrees({0, a, 0}));
  if (z) o.setLocalRotation(o.localRotation() * engine::Quat::fromEulerDegrees({0, 0, a}));
}

void CamRotate::lateUpdate() {
  float t = float(engine::gameClock().gameTime());
  engine::GameObject& o = object();
  engine::Vec3 centre = target->position();
  // The angle is the game time in radians, so a full circle takes about 6.28 units whatever the
  // distance. At time 0 the object is on the target's +z side.
  o.setPosition(
      {centre.x + std::sin(t) * distance, o.position().y, centre.z + std::cos(t) * distance});
  // This reads the position again after the move; a direction worked out earlier would look from
  // the old place.
  o.setRotation(engine::Quat::lookAlong(centre - o.position()));
}

void DisableVSync::start() {
  engine::gameClock().setTargetFrameRate(0);
}

}  // namespace game
