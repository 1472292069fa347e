#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/behaviour.h"
#include "engine/components/material.h"
#include "engine/list.h"
#include "engine/reflection.h"
#include "packages/roads/centre_line.h"
#include "packages/roads/road_mesh.h"

namespace roads {

// A road made from its centre-line points: the drawn asphalt, verges, skirts
// and bridges, what the wheels stand on, and where things lie along it.
// Built at its awake, or sooner when the land or a lane asks first, so every
// start in the scene sees it whole. Place it with a yaw at most.
class Road : public engine::Behaviour {
  ENGINE_COMPONENT(Road)
 public:
  engine::List<engine::Vec3> points{"Road.points"};  // y: the surface height
  float width = 8;                                   // of the asphalt
  int lanes = 2;
  float verge = 2;  // gravel each side, still drivable
  engine::Ref<engine::Material> material{"Road.material"};
  engine::Ref<engine::Material> vergeMaterial{"Road.vergeMaterial"};
  // The deck's walls and piers; the verge's material when empty.
  engine::Ref<engine::Material> deckMaterial{"Road.deckMaterial"};
  engine::List<engine::Vec2> bridges{"Road.bridges"};  // [from, to] metres along

  // Roads further apart than this between samples are refused.
  static constexpr float kSpacing = 2;

  void awake() override;

  // False when the description was refused (the log says why); the road then
  // has no length and nothing lies on it.
  bool ready() const;
  float length() const;
  // In the world, clamped to the road's ends.
  engine::Vec3 pointAt(float along) const;
  engine::Vec3 rightAt(float along) const;
  engine::Vec3 directionAt(float along) const;
  // The nearest point of the road to world (x, z), with the height in the world.
  std::optional<CentreLine::Nearest> nearest(float x, float z, float maxDistance = 1e30f) const;
  bool onBridge(float along) const;
  float halfWidth() const { return width * 0.5f; }
  // From the centre line to the outer edge of a verge.
  float edge() const { return width * 0.5f + verge; }
  // The middle of the lane on that side (1 right, -1 left) from the centre line.
  float laneOffset(int side) const;
  // The tightest curvature (1 / metres) over a stretch of the road.
  float curvatureOver(float from, float to) const;
  // In the road object's frame.
  const CentreLine& line() const;
  std::string describe() const;
  // Everything the road's shape is made from, exactly, as text: the land it
  // runs through is the same land while this is the same.
  std::string describeShape() const;

 private:
  void build() const;
  engine::Vec3 toWorld(engine::Vec3 local) const;

  mutable bool built_ = false;
  mutable bool ready_ = false;
  mutable CentreLine line_;
  mutable RoadProfile profile_;
  mutable engine::Vec3 origin_;
  mutable engine::Quat rotation_;
};

}  // namespace roads
