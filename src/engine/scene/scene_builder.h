#pragma once

#include "engine/scene/scene_plan.h"

namespace engine {
class World;
}

namespace engine::scene {

// Builds a checked plan into the world: materials, objects in scene order,
// components, fields, sky and ambient, then awakens each root.
void buildScene(const ScenePlan& plan, World& world);

}  // namespace engine::scene
