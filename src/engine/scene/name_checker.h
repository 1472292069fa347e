#pragma once

#include "engine/scene/error_log.h"
#include "engine/scene/scene_assets.h"
#include "engine/scene/scene_description.h"
#include "engine/scene/scene_tree.h"

namespace engine::scene {

// The names a scene gives of things that are not in its text: a Renderer's
// mesh, a material's texture and, when the assets know the sounds, an
// AudioSource's clip. Walks the objects and the templates as written, so
// that each name is reported once, where it was written, used or not.
void checkAssetNames(const SceneDesc& scene, const SceneAssets& assets, ErrorLog& log);

// The references a class marks required (FieldInfo::required) that an object,
// with its templates applied, leaves empty or does not give.
void checkRequiredReferences(const SceneTree& tree, ErrorLog& log);

}  // namespace engine::scene
