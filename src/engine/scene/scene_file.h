#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_assets.h"
#include "engine/scene/scene_error.h"

namespace engine {

class World;

namespace scene {
struct ScenePlan;
}

// A scene read from its YAML file, checked to the last reference, ready to be
// built into a world any number of times.
class SceneFile {
 public:
  // Parse and validate everything, the files it includes too, and the names
  // it gives of the assets; on any error returns nullptr and appends every
  // error found (at least one).
  static std::shared_ptr<const SceneFile> load(const std::filesystem::path& file,
                                               std::vector<SceneError>& errors,
                                               const SceneAssets& assets = {});
  // The same over text already read: it cannot include other files.
  static std::shared_ptr<const SceneFile> parse(std::string_view text, const std::string& fileName,
                                                std::vector<SceneError>& errors,
                                                const SceneAssets& assets = {});

  ~SceneFile();
  SceneFile(const SceneFile&) = delete;
  SceneFile& operator=(const SceneFile&) = delete;

  // The `scene:` key, or the file's stem.
  const std::string& name() const;

  // Builds materials, objects (scene order), components, fields, sky and
  // ambient, then awakens each root in order. Cannot fail: everything was
  // validated and resolved when the file was read, so a scene is never half-built.
  void instantiate(World& world) const;

 protected:
  explicit SceneFile(std::unique_ptr<const scene::ScenePlan> plan);

 private:
  std::unique_ptr<const scene::ScenePlan> plan_;
};

}  // namespace engine
