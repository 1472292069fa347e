/*
 * Collects the sound names a scene may use from a content folder, and finds that folder by walking
 * up from the scene file's path.
 */
#include "engine/scene/scene_assets.h"

#include <system_error>

#include "engine/audio/recipe_reader.h"

namespace engine {

namespace fs = std::filesystem;

SceneAssets SceneAssets::ofContent(const fs::path& content, std::vector<SceneError>& errors) {
  SceneAssets assets;
  std::error_code ec;
  if (!fs::is_directory(content / "sounds", ec)) return assets;
  // Set before reading, so a sounds folder without usable recipes gives an empty set to check
  // against, not an unset one.
  assets.sounds.emplace();
  for (const SoundRecipe& r : readRecipeFolder(content / "sounds", errors, &assets.refusedSounds))
    assets.sounds->insert(r.name);
  return assets;
}

fs::path contentFolderOf(const fs::path& sceneFile) {
  std::error_code ec;
  fs::path file = fs::absolute(sceneFile, ec);
  if (ec) file = sceneFile;
  file = file.lexically_normal();
  for (fs::path p = file.parent_path(); p.has_relative_path(); p = p.parent_path())
    if (p.filename() == "scenes") return p.parent_path();
  return file.parent_path();
}

}  // namespace engine
