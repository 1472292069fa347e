#include "app/check_scenes.h"

#include "engine/scene/scene_file.h"

namespace app {

int checkSceneFiles(const std::vector<std::string>& files, std::ostream& out) {
  int result = 0;
  for (const std::string& file : files) {
    std::vector<engine::SceneError> errors;
    if (engine::SceneFile::load(file, errors)) continue;
    result = 1;
    for (const engine::SceneError& e : errors) out << e.text() << '\n';
  }
  return result;
}

}  // namespace app
