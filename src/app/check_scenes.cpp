#include "app/check_scenes.h"

#include <filesystem>
#include <map>

#include "engine/scene/scene_assets.h"
#include "engine/scene/scene_file.h"

namespace app {

int checkSceneFiles(const std::vector<std::string>& files, std::ostream& out) {
  int result = 0;
  // Each content folder's sounds are read once, however many of its scenes are checked.
  std::map<std::filesystem::path, engine::SceneAssets> assets;
  for (const std::string& file : files) {
    std::vector<engine::SceneError> errors;
    std::filesystem::path content = engine::contentFolderOf(file);
    auto known = assets.find(content);
    if (known == assets.end())
      known = assets.emplace(content, engine::SceneAssets::ofContent(content, errors)).first;
    if (engine::SceneFile::load(file, errors, known->second) && errors.empty()) continue;
    result = 1;
    for (const engine::SceneError& e : errors) out << e.text() << '\n';
  }
  return result;
}

}  // namespace app
