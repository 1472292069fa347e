#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/scene_assets.h"
#include "engine/scene_manager.h"

namespace app {

// The game's scenes in build order: 0 the loader, 1 "MainMenu", 2 the level.
inline constexpr const char* kBuildOrder[] = {"Loader", "MainMenu", "Level"};

// Where the game's content is: $SWITCHBACK_CONTENT, else next to the program
// (an installed or a built tree), else the source tree it was built from.
std::filesystem::path contentDir(const char* argv0);

// Empty, or why a game's content folder (one holding every scene of the
// build order) cannot be played for want of its sounds/ folder.
std::string missingSounds(const std::filesystem::path& content);

// Reads and validates the scenes of the build order that have no file yet,
// with the names they give of the assets; on any error adds the error lines
// and gives false, leaving the entries as they were.
bool readBuildOrder(const std::filesystem::path& content, std::vector<engine::SceneEntry>& scenes,
                    std::vector<std::string>& errors, const engine::SceneAssets& assets = {});

}  // namespace app
