#include "engine/scene/scene_file.h"

#include <fstream>
#include <iterator>

#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_plan.h"
#include "engine/scene/scene_reader.h"

namespace engine {

namespace {

// Lets the loader make files while the constructor stays closed to others.
struct MadeSceneFile final : SceneFile {
  explicit MadeSceneFile(std::unique_ptr<const scene::ScenePlan> plan)
      : SceneFile(std::move(plan)) {}
};

}  // namespace

SceneFile::SceneFile(std::unique_ptr<const scene::ScenePlan> plan) : plan_(std::move(plan)) {}

SceneFile::~SceneFile() = default;

std::shared_ptr<const SceneFile> SceneFile::load(const std::filesystem::path& file,
                                                 std::vector<SceneError>& errors) {
  std::string name = file.string();
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    errors.push_back({name, 0, 0, "cannot read: it is a directory"});
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors.push_back({name, 0, 0, "cannot open the file"});
    return nullptr;
  }
  std::string text;
  char buf[1 << 16];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    text.append(buf, static_cast<std::size_t>(in.gcount()));
    if (text.size() > scene::kMaxSceneBytes) break;  // refused by the reader, unread
  }
  if (in.bad()) {
    errors.push_back({name, 0, 0, "cannot read the file"});
    return nullptr;
  }
  return parse(text, name, errors);
}

std::shared_ptr<const SceneFile> SceneFile::parse(std::string_view text,
                                                  const std::string& fileName,
                                                  std::vector<SceneError>& errors) {
  scene::ErrorLog log(fileName);
  std::unique_ptr<scene::ScenePlan> plan = scene::readScene(text, fileName, log);
  log.appendTo(errors);
  if (!plan) return nullptr;
  return std::make_shared<MadeSceneFile>(std::move(plan));
}

const std::string& SceneFile::name() const {
  return plan_->name;
}

void SceneFile::instantiate(World& world) const {
  scene::buildScene(*plan_, world);
}

}  // namespace engine
