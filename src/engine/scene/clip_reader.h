#pragma once

#include <vector>

#include <yaml-cpp/yaml.h>

#include "engine/scene/budget.h"
#include "engine/scene/error_log.h"
#include "engine/scene/scene_description.h"

namespace engine::scene {

// Reads the `clips:` section, a map of clip name to its tracks and events,
// checking everything a clip says of itself; its paths and event methods are
// checked against the objects that play it, later.
std::vector<ClipDesc> readClips(const YAML::Node& node, SourcePos at, ErrorLog& log,
                                Budget& budget);

}  // namespace engine::scene
