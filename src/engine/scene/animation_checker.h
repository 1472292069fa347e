#pragma once

#include "engine/animation/animation_library.h"
#include "engine/scene/error_log.h"
#include "engine/scene/scene_description.h"
#include "engine/scene/scene_tree.h"

namespace engine::scene {

// Checks the scene's clips and controllers against each other and against
// the objects whose animators play them (names, track paths, what a track
// needs on its object, the methods events call), and gives the library to build.
AnimationLibrary checkAnimations(const SceneDesc& scene, const SceneTree& tree, ErrorLog& log);

}  // namespace engine::scene
