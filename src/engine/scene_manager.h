#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneFile;
class World;
class Scheduler;

// One scene of the build order.
struct SceneEntry {
  std::string name;
  std::shared_ptr<const SceneFile> file;
};

// The build order of scenes and the one that is loaded. A load asked for during
// a frame happens at the end of that frame.
class SceneManager {
 public:
  void setBuildOrder(std::vector<SceneEntry> scenes) { scenes_ = std::move(scenes); }
  const std::vector<SceneEntry>& buildOrder() const { return scenes_; }

  // False (and nothing asked) when there is no such scene.
  bool load(int index);
  bool load(std::string_view name);
  void reloadActive();

  int activeIndex() const { return active_; }
  std::string activeName() const;
  bool loadPending() const { return pending_.has_value(); }
  std::optional<int> pendingIndex() const { return pending_; }

  // End of frame: the old scene goes (every object, behaviour and routine),
  // the new one is built. Class-wide fields are untouched.
  void applyPending(World& world, Scheduler& scheduler);

 private:
  std::vector<SceneEntry> scenes_;
  std::optional<int> pending_;
  int active_ = -1;
};

}  // namespace engine
