// Coverage-guided fuzzing of the scene reader with the game's own classes:
// any bytes either make a plan or give placed errors, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/game_classes.h"
#include "engine/log.h"
#include "engine/scene/scene_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    engine::Log::get().toNowhere();
    app::registerAllClasses();
    return true;
  }();
  (void)ready;
  std::vector<engine::SceneError> errors;
  auto scene = engine::SceneFile::parse(
      std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.yaml", errors);
  if (!scene && errors.empty()) __builtin_trap();  // refused with nothing said
  return 0;
}
