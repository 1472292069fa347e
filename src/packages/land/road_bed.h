#pragma once

#include <vector>

#include "engine/geometry/geometry.h"
#include "packages/roads/road.h"

namespace land {

// How far below a road's surface the land under it lies, so the road's
// skirt always reaches into it.
inline constexpr float kRoadBedDrop = 0.25f;

// Lets the roads into the land: within each road's edge and a metre more the
// land lies just below its surface, blending back to its own height over
// `blend` metres; under bridges it keeps its own. `offset` is where the
// grid's frame lies in the world.
void letRoadsIn(engine::HeightGrid& grid, engine::Vec3 offset,
                const std::vector<const roads::Road*>& roads, float blend);

}  // namespace land
