#include "platform/gl/png_file.h"

#include <stb_image_write.h>

namespace platform {

bool writePng(const std::string& file, int width, int height,
              const std::vector<unsigned char>& rgba, std::string& error) {
  // GL's rows run bottom up; a PNG's top down.
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = "cannot write " + file;
    return false;
  }
  return true;
}

}  // namespace platform
