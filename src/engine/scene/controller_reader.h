#pragma once

#include <vector>

#include <yaml-cpp/yaml.h>

#include "engine/scene/budget.h"
#include "engine/scene/error_log.h"
#include "engine/scene/scene_description.h"

namespace engine::scene {

// Reads the `controllers:` section: each a map of states (state name to the
// clip it plays, or nothing) and the transitions between them.
std::vector<ControllerDesc> readControllers(const YAML::Node& node, SourcePos at, ErrorLog& log,
                                            Budget& budget);

}  // namespace engine::scene
