/*
 * Joins reading to building: text becomes a checked plan, and a shared, immutable SceneFile owns
 * that plan. Loading from disk and parsing given text differ in where the text comes from and in
 * whether a file path is passed to the reader. Instantiating only reads the plan, so one SceneFile
 * can serve many worlds.
 */
#include "engine/scene/scene_file.h"

#include <iterator>

#include "engine/capped_file.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_plan.h"
#include "engine/scene/scene_reader.h"

namespace engine {

namespace {

// Lets the loader make files while the constructor stays closed to others.
struct MadeSceneFile final : SceneFile {
  // Public because make_shared constructs from outside the class, while the base constructor is
  // protected.
  explicit MadeSceneFile(std::unique_ptr<const scene::ScenePlan> plan)
      : SceneFile(std::move(plan)) {}
};

}  // namespace

SceneFile::SceneFile(std::unique_ptr<const scene::ScenePlan> plan) : plan_(std::move(plan)) {}

// Defined here, where ScenePlan is complete; the header only declares it, and unique_ptr needs the
// full type to delete it.
SceneFile::~SceneFile() = default;

std::shared_ptr<const SceneFile> SceneFile::load(const std::filesystem::path& file,
                                                 std::vector<SceneError>& errors,
                                                 const SceneAssets& assets) {
  std::string name = file.string();
  std::string text;
  switch (readCappedFile(file, scene::kMaxSceneBytes, text)) {
    case FileRead::Directory:
      errors.push_back({name, 0, 0, "cannot read: it is a directory"});
      return nullptr;
    case FileRead::CannotOpen:
      errors.push_back({name, 0, 0, "cannot open the file"});
      return nullptr;
    case FileRead::CannotRead:
      errors.push_back({name, 0, 0, "cannot read the file"});
      return nullptr;
    default:
      break;  // too large: the reader refuses it, with its own words
  }
  scene::ErrorLog log(name);
  std::unique_ptr<scene::ScenePlan> plan = scene::readScene(text, name, log, &file, assets);
  // Comes before the plan is tested, so the caller receives the logged errors when loading fails.
  log.appendTo(errors);
  if (!plan) return nullptr;
  return std::make_shared<MadeSceneFile>(std::move(plan));
}

std::shared_ptr<const SceneFile> SceneFile::parse(std::string_view text,
                                                  const std::string& fileName,
                                                  std::vector<SceneError>& errors,
                                                  const SceneAssets& assets) {
  scene::ErrorLog log(fileName);
  // The null stands where load passes its file path, as bare text has no place on disk.
  std::unique_ptr<scene::ScenePlan> plan = scene::readScene(text, fileName, log, nullptr, assets);
  log.appendTo(errors);
  if (!plan) return nullptr;
  return std::make_shared<MadeSceneFile>(std::move(plan));
}

// The reference points into the plan and is valid only while this SceneFile lives.
const std::string& SceneFile::name() const {
  return plan_->name;
}

void SceneFile::instantiate(World& world) const {
  scene::buildScene(*plan_, world);
}

}  // namespace engine
