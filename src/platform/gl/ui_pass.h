#pragma once

#include <string>

namespace engine {
class World;
}

namespace platform {

// The UI drawn over the 3D view.
class UiPass {
 public:
  bool create(bool gles, std::string& error);
};

}  // namespace platform
