#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/reflection.h"
#include "packages/roads/road.h"

namespace land {

// Props strewn over the land at load: copies of an inactive prototype placed
// under this object, each on the ground with its own yaw and size, kept off
// the roads, out of the water and apart. With a road set they stand along it
// instead, on both sides, for poles, fences and avenues.
class Scatter : public engine::Behaviour {
  ENGINE_COMPONENT(Scatter)
 public:
  engine::Ref<engine::GameObject> prototype{"Scatter.prototype"};
  int count = 10;
  engine::Color area{0, 0, 0, 0};  // [x0, z0, x1, z1]
  int seed = 0;
  engine::Vec2 scale{1, 1};  // each copy's size, between these
  float clearance = 0;       // metres kept free from every road's edge
  float above = -1000;       // the land's lowest height a copy stands on
  float spacing = 0;         // no two closer than this
  // Along a road: between from and to metres (to 0: its end), every `every`
  // metres (0: count spread evenly), offset metres from the centre line.
  engine::Ref<roads::Road> road{"Scatter.road"};
  float from = 0;
  float to = 0;
  float every = 0;
  engine::Vec2 offset{6, 6};
  // Along a road, each copy lined up with it (its z along the road, its left
  // side towards it) rather than turned at random: fences, house fronts.
  bool alongRoad = false;

  // However large count is, no scatter makes more copies than this.
  static constexpr int kMaxCopies = 20000;

  void awake() override;
  int placed() const { return placed_; }

 private:
  int placed_ = 0;
};

}  // namespace land
