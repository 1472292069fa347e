#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/error_log.h"
#include "engine/scene/scene_assets.h"
#include "engine/scene/scene_plan.h"

namespace engine::scene {

// Scene files larger than this are refused unread. Reading costs about a
// hundred times a file's size in memory, so the cap keeps the worst case near
// 200 MB; the game's largest scene is some thirty times smaller.
inline constexpr std::size_t kMaxSceneBytes = 2u << 20;

// Text to plan: YAML, format and class checks, included files, templates,
// paths, the names of meshes, textures and sounds, required references. Null,
// with at least one error logged, when anything is wrong. `file` is where the
// text was read from, for the files it includes; without it an `include:` is
// an error.
std::unique_ptr<ScenePlan> readScene(std::string_view text, const std::string& fileName,
                                     ErrorLog& log, const std::filesystem::path* file = nullptr,
                                     const SceneAssets& assets = {});

}  // namespace engine::scene
