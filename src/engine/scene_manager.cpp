/*
 * Records a requested scene change in pending_ and carries it out in applyPending, so the world is
 * not torn down while the request is being made. A later request replaces an earlier one.
 */
#include "engine/scene_manager.h"

#include "engine/log.h"
#include "engine/scene/scene_file.h"
#include "engine/scheduler.h"
#include "engine/world.h"

namespace engine {

bool SceneManager::load(int index) {
  if (index < 0 || index >= static_cast<int>(scenes_.size())) {
    Log::get().warning("no scene with build index " + std::to_string(index));
    return false;
  }
  pending_ = index;
  return true;
}

bool SceneManager::load(std::string_view name) {
  for (std::size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return load(static_cast<int>(i));
  Log::get().warning("no scene named '" + std::string(name) + "'");
  return false;
}

void SceneManager::reloadActive() {
  if (active_ >= 0) pending_ = active_;
}

std::string SceneManager::activeName() const {
  return active_ >= 0 ? scenes_[static_cast<std::size_t>(active_)].name : std::string();
}

void SceneManager::applyPending(World& world, Scheduler& scheduler) {
  if (!pending_) return;
  int index = *pending_;
  // Reset before the scene is built, so that a load requested during instantiate stays pending for
  // the next call.
  pending_.reset();
  world.clear();
  scheduler.clear();
  active_ = index;
  const SceneEntry& entry = scenes_[static_cast<std::size_t>(index)];
  Log::get().info("scene: " + entry.name);
  // An entry without a file leaves the world empty but still becomes active.
  if (entry.file) entry.file->instantiate(world);
}

}  // namespace engine
