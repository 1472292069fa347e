#pragma once

#include <optional>
#include <string>

#include <yaml-cpp/yaml.h>

#include "engine/reflection.h"
#include "engine/scene/budget.h"
#include "engine/scene/error_log.h"
#include "engine/scene/scene_description.h"

namespace engine::scene {

// A component reference that the scene writes as a material's name.
bool isMaterialRef(const FieldType& type);

// Reads one component field's value by its reflected type: plain kinds to
// their final value, paths and handlers as written. `what` names the field in
// messages ("GameManager.pausePanel"); `at` is where its value is reported.
std::optional<FieldInput> readFieldInput(const YAML::Node& node, const FieldType& type,
                                         const std::string& what, SourcePos at, ErrorLog& log,
                                         Budget& budget);

}  // namespace engine::scene
