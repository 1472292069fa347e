#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "engine/scene/budget.h"
#include "engine/scene/error_log.h"
#include "engine/scene/map_entries.h"
#include "engine/scene/scene_description.h"

namespace engine::scene {

// Objects nested deeper than this are taken for runaway input, not a scene.
inline constexpr int kMaxDepth = 100;

// Reads a scene file's YAML into its description, checking every key and
// value against the format and the class tables; paths stay as written.
class SceneParser {
 public:
  explicit SceneParser(ErrorLog& log);

  // The description, as complete as the errors (logged) allow; its
  // `include:` list is left for the caller to read.
  SceneDesc parse(const YAML::Node& root);
  // The same for a file the scene includes, numbered `file` in the log: it
  // may hold only include, materials, clips, controllers, templates and
  // objects (none of them required). The budget is shared with the scene's.
  SceneDesc parsePart(const YAML::Node& root, int file);

 private:
  using Entry = MapEntry;
  using Repeat = RepeatedKey;

  // The entries of a map keyed by names; other keys and repeats are errors.
  std::vector<Entry> entries(const YAML::Node& map, SourcePos at, const Repeat& repeated);

  SceneDesc read(const YAML::Node& root, int file, bool part);
  void readIncludes(const YAML::Node& node, SourcePos at, SceneDesc& scene);
  void readMaterials(const YAML::Node& node, SourcePos at, SceneDesc& scene);
  void readTemplates(const YAML::Node& node, SourcePos at, SceneDesc& scene);
  std::vector<ObjectDesc> readObjects(const YAML::Node& node, SourcePos at, int depth,
                                      const char* what);
  std::optional<ObjectDesc> readObject(const YAML::Node& node, SourcePos at, int depth);
  void readComponents(const YAML::Node& node, SourcePos at, ObjectDesc& object);
  std::optional<ComponentDesc> readComponent(const Entry& entry);
  std::optional<std::string> readName(const Entry& entry);

  ErrorLog& log_;
  Budget budget_;
};

}  // namespace engine::scene
