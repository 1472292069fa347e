#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/error_log.h"
#include "engine/scene/scene_description.h"
#include "engine/scene/scene_parser.h"

namespace engine::scene {

// Files included within included files, counting the scene's own includes
// as the first level.
inline constexpr int kMaxIncludeDepth = 8;
// All the files of one scene together (its own and every included one).
inline constexpr std::size_t kMaxSceneTotalBytes = 8u << 20;

// Reads the files a scene file includes (`include: [parts/bus.yaml]`), and
// the files they include, depth first, and merges them into the scene's
// description: materials, clips, controllers and templates by name (a name
// defined twice is an error naming both places), objects in include order
// before the including file's own.
//
// Paths are relative to the including file's folder and must stay inside the
// content folder, the one that holds the scene's `scenes/` folder (the
// scene's own folder when it is in none): absolute paths, `..` past it and
// links out of it are refused. Each included file is named in errors by its
// path from the content folder, `scenes/parts/bus.yaml`.
class IncludeReader {
 public:
  // sceneBytes: the size of the scene file, counted in the total.
  IncludeReader(SceneParser& parser, ErrorLog& log, const std::filesystem::path& sceneFile,
                std::size_t sceneBytes);

  // Reads scene.includes and merges everything into scene.
  void readInto(SceneDesc& scene);

 private:
  struct Link {
    std::filesystem::path real;  // the file itself, links resolved
    std::string name;            // as errors name it
  };
  // A file to read, found and checked.
  struct Found {
    std::filesystem::path real;
    std::filesystem::path folder;  // where its own includes start from
    std::string name;
  };

  SceneDesc withIncludes(SceneDesc own, const std::filesystem::path& folder);
  bool find(const IncludeDesc& include, const std::filesystem::path& folder, Found& out);
  std::string chainText(const std::string& last) const;

  SceneParser& parser_;
  ErrorLog& log_;
  std::filesystem::path root_;      // absolute, as the scene's path spells it
  std::filesystem::path realRoot_;  // links resolved
  std::filesystem::path sceneFolder_;
  std::size_t bytesLeft_;
  std::vector<Link> chain_;                          // the scene, then the files being read
  std::map<std::filesystem::path, SourcePos> read_;  // every file read, and where it was included
};

// Moves `from` into `into` after what `into` has: lists appended, names
// merged, the scene's own keys (name, sky, ambient) taken when given. A name
// both define is an error at from's definition naming into's.
void mergeScene(SceneDesc& into, SceneDesc&& from, ErrorLog& log);

}  // namespace engine::scene
