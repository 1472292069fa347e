#pragma once

#include <memory>
#include <vector>

#include "engine/geometry/geometry.h"

namespace land {

// The drawn land: the height grid cut into square tiles of about
// `tileMetres`, with smooth normals from the grid and uv in metres (x, z).
std::vector<std::shared_ptr<engine::Geometry>> landTiles(const engine::HeightGrid& grid,
                                                         float tileMetres);

}  // namespace land
