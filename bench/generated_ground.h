#pragma once

#include "engine/world.h"

// A stand-in for what the land and road generators make, at the size of a
// large level: 1 km x 1 km of land in 5 m cells, drawn as 65 m tiles, and a
// 3 km loop of road with kerbs (about 21,000 triangles) lying on it, both
// around centre. For measuring the picture and the physics, not for playing.
struct GeneratedGround {
  engine::GameObject* land = nullptr;
  engine::GameObject* road = nullptr;
};

GeneratedGround addGeneratedGround(engine::World& world, engine::Vec3 centre);
