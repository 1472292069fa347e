#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <yaml-cpp/yaml.h>

#include "engine/reflection.h"
#include "engine/scene/error_log.h"
#include "engine/value.h"

namespace engine::scene {

// True for the kinds that are read to their final value at once (no paths).
bool isPlainKind(FieldKind kind);

// Reads a bool, integer, number, string, vector or colour from YAML. `what`
// names the value in messages ("BoxCollider.size"); `at` is where the value
// is reported. Logs why and returns nothing when the node does not fit.
std::optional<Value> readPlainValue(const YAML::Node& node, FieldKind kind, std::string_view what,
                                    SourcePos at, ErrorLog& log);

// A scalar as text (any scalar, quoted or not), or nothing with an error.
std::optional<std::string> readText(const YAML::Node& node, std::string_view what, SourcePos at,
                                    ErrorLog& log);

// "a 3D vector [x, y, z]": the kind's name with how to write it.
std::string expectedForm(FieldKind kind);

}  // namespace engine::scene
