#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/scene/budget.h"
#include "engine/scene/error_log.h"
#include "engine/scene/scene_description.h"
#include "engine/scene/scene_tree.h"

namespace engine::scene {

// Applies templates to the scene's object descriptions, giving the tree of
// objects the scene will build; reports unknown and self-using templates and
// objects left without a name.
class TemplateExpander {
 public:
  TemplateExpander(const SceneDesc& scene, ErrorLog& log);

  SceneTree expand();
  // Expands each template on its own, so that a broken template is reported
  // even when nothing uses it.
  void checkTemplates();

 private:
  void expandInto(SceneTree& tree, const ObjectDesc& desc, int parent, int depth, bool inTemplate,
                  bool needsName);
  // desc and the templates it stands on, most basic first; false when one is
  // unknown or uses itself.
  bool chainOf(const ObjectDesc& desc, std::vector<const ObjectDesc*>& chain,
               std::vector<std::string>& names);

  const SceneDesc& scene_;
  ErrorLog& log_;
  Budget budget_;
  std::vector<std::string> expanding_;  // templates whose children are being expanded
};

}  // namespace engine::scene
