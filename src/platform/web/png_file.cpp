// Screenshots in a browser are the test runner's to take, from the page: a
// script's `screenshot` line writes nothing there, and says so in the log.
#include "platform/gl/png_file.h"
#include "engine/log.h"

namespace platform {

bool writePng(const std::string& file, int, int, const std::vector<unsigned char>&, std::string&) {
  engine::Log::get().info("screenshot " + file + ": skipped in the browser");
  return true;
}

}  // namespace platform
