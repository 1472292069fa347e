#pragma once

#include <optional>
#include <string_view>

#include <yaml-cpp/yaml.h>

#include "engine/scene/error_log.h"

namespace engine::scene {

// The one YAML document of a scene file (a null node for an empty file), or
// nothing with the syntax error logged at its place in `file` (see SourcePos).
std::optional<YAML::Node> loadYamlDocument(std::string_view text, ErrorLog& log, int file = 0);

}  // namespace engine::scene
