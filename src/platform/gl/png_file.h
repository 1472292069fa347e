#pragma once

#include <string>
#include <vector>

namespace platform {

// Writes RGBA pixels, rows bottom up as GL reads them, to a PNG file; false
// with the reason in error when it cannot.
bool writePng(const std::string& file, int width, int height,
              const std::vector<unsigned char>& rgba, std::string& error);

}  // namespace platform
