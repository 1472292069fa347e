/*
 * Loads each listed scene file against the sound names of its content folder and prints the errors
 * found. Faults already in the machine list set the result to 1 before any file is read. A scene
 * passes only if it loads and leaves no error, so one that loads with complaints still fails the
 * run.
 */
#include "app/check_scenes.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "app/content.h"
#include "engine/scene/scene_assets.h"
#include "engine/scene/scene_file.h"

namespace app {

int checkSceneFiles(const std::vector<std::string>& files, std::ostream& out, std::ostream& summary,
                    const std::vector<std::string>& machine) {
  int result = machine.empty() ? 0 : 1;
  std::size_t count = machine.size();
  for (const std::string& m : machine) out << m << '\n';
  // Each content folder's sounds are read once, however many of its scenes are checked.
  std::map<std::filesystem::path, engine::SceneAssets> assets;
  for (const std::string& file : files) {
    std::vector<engine::SceneError> errors;
    std::filesystem::path content = engine::contentFolderOf(file);
    auto known = assets.find(content);
    // The folder's own errors join the list of the first scene that uses it, so they are printed
    // and counted once, and that scene fails even if it loads.
    if (known == assets.end()) {
      known = assets.emplace(content, engine::SceneAssets::ofContent(content, errors)).first;
      if (std::string gap = missingSounds(content); !gap.empty())
        errors.push_back({(content / "sounds").string(), 0, 0, gap});
    }
    if (engine::SceneFile::load(file, errors, known->second) && errors.empty()) continue;
    result = 1;
    for (const engine::SceneError& e : errors) out << e.text() << '\n';
    // A file that failed without saying why still counts as one error.
    count += std::max<std::size_t>(errors.size(), 1);
  }
  auto plural = [](std::size_t n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
  };
  summary << plural(files.size(), "file") << ", " << plural(count, "error") << '\n';
  return result;
}

}  // namespace app
