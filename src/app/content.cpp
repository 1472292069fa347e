/*
 * Picks the content folder and reads the build-order scenes from it. The environment wins over the
 * folders near the program, and the path built into the program comes last.
 */
#include "app/content.h"

#include <cstdlib>
#include <system_error>

#include "engine/scene/scene_file.h"

namespace app {

namespace fs = std::filesystem;

fs::path contentDir(const char* argv0) {
  if (const char* env = std::getenv("SWITCHBACK_CONTENT"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  // absolute() clears ec when it succeeds, so the search below runs on argv0's path; without argv0
  // the error stays and the search is skipped.
  if (ec && argv0) exe = fs::absolute(argv0, ec);
  if (!ec) {
    // build/<preset>/switchback in a checkout, or <prefix>/bin/switchback when installed.
    for (const fs::path& candidate :
         {exe.parent_path() / "content", exe.parent_path().parent_path().parent_path() / "content",
          exe.parent_path().parent_path() / "share" / "switchback" / "content"}) {
      if (fs::is_directory(candidate / "scenes", ec)) return candidate;
    }
  }
  return SWITCHBACK_CONTENT_DIR;
}

std::string missingSounds(const fs::path& content) {
  std::error_code ec;
  // A folder lacking even one of these scenes is not held to need sounds.
  for (const char* scene : kBuildOrder)
    if (!fs::is_regular_file(content / "scenes" / (std::string(scene) + ".yaml"), ec)) return {};
  if (fs::is_directory(content / "sounds", ec)) return {};
  return "no sounds folder: the game's sounds are made from the recipes in it";
}

bool readBuildOrder(const fs::path& content, std::vector<engine::SceneEntry>& scenes,
                    std::vector<std::string>& errors, const engine::SceneAssets& assets) {
  // Loaded files wait here until all have succeeded, so a failure changes no entry. The loop
  // carries on past a bad scene to gather the errors of the rest.
  std::vector<std::shared_ptr<const engine::SceneFile>> read(scenes.size());
  bool ok = true;
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    if (scenes[i].file) continue;
    std::vector<engine::SceneError> sceneErrors;
    read[i] = engine::SceneFile::load(content / "scenes" / (scenes[i].name + ".yaml"), sceneErrors,
                                      assets);
    for (const auto& e : sceneErrors) errors.push_back(e.text());
    if (!read[i]) ok = false;
  }
  if (!ok) return false;
  for (std::size_t i = 0; i < scenes.size(); ++i)
    if (read[i]) scenes[i].file = std::move(read[i]);
  return true;
}

}  // namespace app
