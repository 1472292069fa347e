#pragma once

#include <string>
#include <string_view>

#include <yaml-cpp/yaml.h>

#include "engine/scene/error_log.h"

namespace engine::scene {

// Where the node starts, in the file of fallback (the position of what holds
// it); fallback itself for nodes that carry no mark.
SourcePos positionOf(const YAML::Node& node, SourcePos fallback);

// Where to report a problem with the value of a map key written at keyAt. An
// empty value (`key:` and nothing) is marked where the next token starts,
// often the next line, so it is reported at its key instead.
SourcePos valuePosition(SourcePos keyAt, const YAML::Node& value);

// "a list", "a map", "nothing", or the scalar quoted, for "got ..." in messages.
std::string describe(const YAML::Node& node);

// Text for a message: quoted, cut short, with unprintable bytes escaped.
std::string quoted(std::string_view text);

// A scalar that may stand for a number or a boolean: unquoted, or tagged with
// a YAML type other than string (`!!bool true`).
bool isUntypedOrNonString(const YAML::Node& node);

// A message from the YAML reader, made safe to print.
std::string printable(std::string_view text);

}  // namespace engine::scene
