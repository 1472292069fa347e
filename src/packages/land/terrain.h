#pragma once

#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "engine/geometry/geometry.h"
#include "engine/list.h"
#include "engine/reflection.h"
#include "packages/land/land_shape.h"
#include "packages/roads/road.h"

namespace land {

// The land of a level made from a few numbers: seeded relief, hand-placed
// hills and hollows, a river bed, a shore, and beds let in for every road.
// Built at its awake, or sooner when a prop asks where the ground is.
// Place it unrotated.
class Terrain : public engine::Behaviour {
  ENGINE_COMPONENT(Terrain)
 public:
  engine::Vec2 size{1000, 1000};  // metres along x and z, centred on the object
  float cell = 5;
  float height = 2;   // of the plain
  float hills = 0;    // height of the relief
  float scale = 250;  // metres across a feature of the relief
  int seed = 0;
  float coast = 0;  // metres at the edge that fall to the sea bed
  // [x, z, radius, height] each.
  engine::List<engine::Color> shapes{"Terrain.shapes"};
  engine::List<engine::Vec2> river{"Terrain.river"};
  float riverWidth = 16;
  float riverDepth = 2.5f;
  float roadBlend = 18;  // metres over which the land meets a road

  // No land has more samples than this (1000 x 1000).
  static constexpr double kMaxSamples = 1e6;
  static constexpr float kTile = 64;

  void awake() override;

  // False when the description was refused (the log says why).
  bool ready() const;
  // The ground's height in the world at world (x, z); at the edge's height
  // beyond it.
  float heightAt(float x, float z) const;
  // In the land object's frame.
  const engine::HeightGrid& grid() const;
  std::string describe() const;

 private:
  void build() const;
  std::shared_ptr<engine::HeightGrid> makeGrid(const LandShape& shape, double columns, double rows,
                                               const std::vector<const roads::Road*>& roads) const;

  mutable bool built_ = false;
  mutable std::shared_ptr<engine::HeightGrid> grid_;
  mutable engine::Vec3 origin_;
};

// The world's land, for what stands on it: the last one that was not
// refused; null when there is none.
const Terrain* readyTerrain(const engine::World& world);

}  // namespace land
