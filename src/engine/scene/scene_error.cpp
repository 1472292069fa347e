/*
 * Formats an error for display, omitting the position when line is not positive.
 */
#include "engine/scene/scene_error.h"

namespace engine {

std::string SceneError::text() const {
  if (line <= 0) return file + ": " + message;
  return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

}  // namespace engine
