/*
 * Runs the path from scene text to finished plan: load the YAML, parse it, merge includes, check
 * names, expand templates, plan, check animations. The stages share one log and, once the YAML has
 * loaded, continue past errors, so one run can report many mistakes; a failed log turns the result
 * into null at the end. readScene wraps this and turns exceptions into logged errors.
 */
#include "engine/scene/scene_reader.h"

#include <exception>
#include <filesystem>

#include <yaml-cpp/yaml.h>

#include "engine/scene/animation_checker.h"
#include "engine/scene/include_reader.h"
#include "engine/scene/name_checker.h"
#include "engine/scene/scene_parser.h"
#include "engine/scene/scene_planner.h"
#include "engine/scene/template_expander.h"
#include "engine/scene/yaml_document.h"
#include "engine/scene/yaml_node.h"

namespace engine::scene {

namespace {

std::unique_ptr<ScenePlan> readChecked(std::string_view text, const std::string& fileName,
                                       ErrorLog& log, const std::filesystem::path* file,
                                       const SceneAssets& assets) {
  if (text.size() > kMaxSceneBytes) {
    log.add({}, "scene file too large (more than " + std::to_string(kMaxSceneBytes) + " bytes)");
    return nullptr;
  }
  // Outlives the first parse because IncludeReader is given it too, which keeps included files on
  // the same value budget.
  SceneParser parser(log);
  SceneDesc desc;
  {
    // The YAML tree goes out of scope with this block, before the later stages build their own
    // structures.
    std::optional<YAML::Node> root = loadYamlDocument(text, log);
    if (!root) return nullptr;
    desc = parser.parse(*root);
  }
  if (file) {
    IncludeReader(parser, log, *file, text.size()).readInto(desc);
  } else {
    for (const IncludeDesc& i : desc.includes)
      log.add(i.at, "include " + scene::quoted(i.path) +
                        ": only a scene read from its file can include others");
    desc.includes.clear();
  }
  checkAssetNames(desc, assets, log);
  // Covers templates that no object uses. The expander on the next line is a new one, so it starts
  // with a full object budget.
  TemplateExpander(desc, log).checkTemplates();
  SceneTree tree = TemplateExpander(desc, log).expand();
  checkRequiredReferences(tree, log);
  // Without a `scene` key, levels/town.yaml is named town.
  std::string name = desc.name.value_or(std::filesystem::path(fileName).stem().string());
  ScenePlan plan = ScenePlanner(desc, tree, log).plan(std::move(name));
  plan.animations = checkAnimations(desc, tree, log);
  if (log.failed()) return nullptr;
  return std::make_unique<ScenePlan>(std::move(plan));
}

}  // namespace

std::unique_ptr<ScenePlan> readScene(std::string_view text, const std::string& fileName,
                                     ErrorLog& log, const std::filesystem::path* file,
                                     const SceneAssets& assets) {
  std::unique_ptr<ScenePlan> plan;
  try {
    plan = readChecked(text, fileName, log, file, assets);
  } catch (const std::exception& e) {
    // Nothing here should throw; if it does, the file is refused, not the game.
    log.add({}, std::string("could not read the scene: ") + e.what());
    return nullptr;
  }
  // Keeps null from being returned without an error if a stage refused silently.
  if (!plan && !log.failed()) log.add({}, "could not read the scene");
  return plan;
}

}  // namespace engine::scene
