#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/error_log.h"
#include "engine/scene/scene_plan.h"

namespace engine::scene {

// Scene files larger than this are refused unread.
inline constexpr std::size_t kMaxSceneBytes = 16u << 20;

// Text to plan: YAML, format and class checks, templates, paths. Null, with at
// least one error logged, when anything is wrong.
std::unique_ptr<ScenePlan> readScene(std::string_view text, const std::string& fileName,
                                     ErrorLog& log);

}  // namespace engine::scene
