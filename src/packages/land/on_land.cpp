/*
 * Sets its object's height once, in awake(), from the terrain under its x and z, so later moves
 * are not followed.
 */
#include "packages/land/on_land.h"

#include "engine/world.h"
#include "packages/land/terrain.h"

namespace land {

const engine::ClassInfo& OnLand::staticClass() {
  static const engine::ClassInfo info = engine::ClassBuilder<OnLand, engine::Behaviour>("OnLand")
                                            .field("height", &OnLand::height)
                                            .build();
  return info;
}

void OnLand::awake() {
  engine::GameObject& self = object();
  const Terrain* ground = readyTerrain(self.world());
  // Without a ready terrain the object keeps the height it had.
  if (!ground) return;
  engine::Vec3 p = self.position();
  p.y = ground->heightAt(p.x, p.z) + height;
  self.setPosition(p);
}

}  // namespace land
