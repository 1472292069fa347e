#pragma once

#include <functional>
#include <string>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "engine/scene/budget.h"
#include "engine/scene/error_log.h"

namespace engine::scene {

// One key of a map keyed by names, with where it and its value were written.
struct MapEntry {
  std::string key;
  YAML::Node keyNode;
  YAML::Node value;
  SourcePos keyAt;
  SourcePos valueAt;
};

// What to say of a key given twice.
using RepeatedKey = std::function<std::string(const std::string& key)>;

// The entries of a map keyed by names, the map written at `at`; other keys
// and repeats are errors.
std::vector<MapEntry> mapEntries(const YAML::Node& map, SourcePos at, const RepeatedKey& repeated,
                                 ErrorLog& log, Budget& budget);

// "key 'x' given twice".
std::string repeatedKey(const std::string& key);

}  // namespace engine::scene
