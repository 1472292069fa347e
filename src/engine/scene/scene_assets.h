#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/scene_error.h"

namespace engine {

// What a scene may name that lies outside its own files and outside the
// engine's fixed lists (meshes, textures): the content's sound clips. A kind
// left unset is not checked.
struct SceneAssets {
  // The clips an AudioSource may play: the names of the sound recipes.
  std::optional<std::set<std::string, std::less<>>> sounds;
  // Clips whose recipe was refused, with where it is ("FILE:LINE").
  std::map<std::string, std::string, std::less<>> refusedSounds;

  // A content folder's assets: the recipes of its sounds/ folder when it has
  // one (their own errors appended), else nothing to check against.
  static SceneAssets ofContent(const std::filesystem::path& content,
                               std::vector<SceneError>& errors);
};

// The content folder of a scene file: the parent of the nearest folder named
// `scenes` above it (content/scenes/Level.yaml: content), else the file's own
// folder.
std::filesystem::path contentFolderOf(const std::filesystem::path& sceneFile);

}  // namespace engine
