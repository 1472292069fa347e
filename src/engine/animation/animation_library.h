#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/animator_controller.h"
#include "engine/animation/clip.h"

namespace engine {

// The loaded scene's clips and controllers, by name. Shared, so that an
// animator playing a clip keeps it whatever the scene loads next.
struct AnimationLibrary {
  std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers;

  std::shared_ptr<const Clip> clip(std::string_view name) const {
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
  }
  std::shared_ptr<const AnimatorController> controller(std::string_view name) const {
    auto it = controllers.find(name);
    return it == controllers.end() ? nullptr : it->second;
  }
  // Adds another scene's, a name given twice taking the newer.
  void merge(const AnimationLibrary& other) {
    for (const auto& [n, c] : other.clips) clips[n] = c;
    for (const auto& [n, c] : other.controllers) controllers[n] = c;
  }
  void clear() {
    clips.clear();
    controllers.clear();
  }
};

}  // namespace engine
