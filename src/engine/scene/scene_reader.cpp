#include "engine/scene/scene_reader.h"

#include <exception>
#include <filesystem>

#include <yaml-cpp/yaml.h>

#include "engine/scene/animation_checker.h"
#include "engine/scene/scene_parser.h"
#include "engine/scene/scene_planner.h"
#include "engine/scene/template_expander.h"
#include "engine/scene/yaml_document.h"

namespace engine::scene {

namespace {

std::unique_ptr<ScenePlan> readChecked(std::string_view text, const std::string& fileName,
                                       ErrorLog& log) {
  if (text.size() > kMaxSceneBytes) {
    log.add({}, "scene file too large (more than " + std::to_string(kMaxSceneBytes) + " bytes)");
    return nullptr;
  }
  std::optional<YAML::Node> root = loadYamlDocument(text, log);
  if (!root) return nullptr;
  SceneDesc desc = SceneParser(log).parse(*root);
  TemplateExpander(desc, log).checkTemplates();
  SceneTree tree = TemplateExpander(desc, log).expand();
  std::string name = desc.name.value_or(std::filesystem::path(fileName).stem().string());
  ScenePlan plan = ScenePlanner(desc, tree, log).plan(std::move(name));
  plan.animations = checkAnimations(desc, tree, log);
  if (log.failed()) return nullptr;
  return std::make_unique<ScenePlan>(std::move(plan));
}

}  // namespace

std::unique_ptr<ScenePlan> readScene(std::string_view text, const std::string& fileName,
                                     ErrorLog& log) {
  std::unique_ptr<ScenePlan> plan;
  try {
    plan = readChecked(text, fileName, log);
  } catch (const std::exception& e) {
    // Nothing here should throw; if it does, the file is refused, not the game.
    log.add({}, std::string("could not read the scene: ") + e.what());
    return nullptr;
  }
  if (!plan && !log.failed()) log.add({}, "could not read the scene");
  return plan;
}

}  // namespace engine::scene
