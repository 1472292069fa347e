#pragma once

#include <memory>
#include <vector>

#include "engine/geometry/geometry.h"
#include "packages/roads/centre_line.h"

namespace roads {

// The cross-section a road is built with, in metres.
struct RoadProfile {
  float halfWidth = 4;  // of the asphalt
  float verge = 2;      // each side
  // Stretches (from, to metres along) carried on a deck.
  std::vector<engine::Vec2> bridges;
  // The skirt hangs past each verge down into the land, which lies a little
  // below the road, so that no gap shows between them.
  float skirtDrop = 1.5f, skirtOut = 1.5f;
  float railHeight = 0.9f, railThickness = 0.3f, deckDepth = 1.2f;
  float pierDepth = 30, pierEvery = 30, pierSize = 1.6f;
  // Each drawn part covers about this much road, so the picture can cull it.
  float partLength = 300;

  float edge() const { return halfWidth + verge; }
  bool onBridge(float along) const;
};

// The meshes of one road: what is drawn, by material, and what is driven on.
struct RoadMeshes {
  std::vector<std::shared_ptr<engine::Geometry>> asphalt, verges, decks;
  std::shared_ptr<engine::Geometry> collider;
  // Where the inside of a bend was too tight for the road's width and its
  // edge was pulled in so the mesh would not fold (negative: nowhere).
  float clampedAt = -1;
};

RoadMeshes buildRoadMeshes(const CentreLine& line, const RoadProfile& profile);

}  // namespace roads
