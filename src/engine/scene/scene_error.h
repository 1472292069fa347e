#pragma once

#include <string>

namespace engine {

// One problem in a scene file, placed so that an editor can jump to it.
struct SceneError {
  std::string file;
  int line = 0;  // 1-based; 0 when the problem is the whole file (it cannot be read)
  int column = 0;
  std::string message;

  // "file:line:column: message", or "file: message" for a whole-file problem.
  std::string text() const;
};

}  // namespace engine
