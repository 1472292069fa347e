#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/error_log.h"
#include "engine/scene/path_resolver.h"
#include "engine/scene/scene_description.h"
#include "engine/scene/scene_plan.h"
#include "engine/scene/scene_tree.h"

namespace engine::scene {

// Walks every reference of the expanded scene to its object, component or
// material and checks handlers against their targets' methods, giving the
// plan to build from.
class ScenePlanner {
 public:
  ScenePlanner(const SceneDesc& scene, const SceneTree& tree, ErrorLog& log);

  ScenePlan plan(std::string name);

 private:
  // The object that holds a field, and whether a template wrote the field.
  struct Holder {
    int object = -1;
    bool viaTemplate = false;
  };

  PlanComponent planComponent(const ComponentDesc& c, int holder);
  std::optional<PlanValue> resolve(const FieldInput& in, const FieldType& type, Holder holder,
                                   const std::string& what);
  std::optional<PlanTarget> resolveReference(const PathInput& path, const FieldType& type,
                                             Holder holder, const std::string& what);
  std::optional<PlanValue> resolveBinding(const BindingInput& b, Holder holder,
                                          const std::string& what);
  // " (in 'Stops/L1')" for template content, checked once in every instance.
  std::string instanceNote(Holder holder) const;
  int findMaterial(const std::string& name) const;
  std::vector<std::string_view> materialNames() const;

  const SceneDesc& scene_;
  const SceneTree& tree_;
  ErrorLog& log_;
  PathResolver paths_;
};

}  // namespace engine::scene
