/*
 * Reads a file block by block and stops once the text outgrows the cap, so an endless source still
 * returns.
 */
#include "engine/capped_file.h"

#include <fstream>
#include <system_error>

namespace engine {

FileRead readCappedFile(const std::filesystem::path& file, std::size_t cap, std::string& text) {
  text.clear();
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return FileRead::Directory;
  std::ifstream in(file, std::ios::binary);
  if (!in) return FileRead::CannotOpen;
  char buffer[1 << 16];
  // The last, partial block makes read fail, so gcount is what keeps its bytes.
  while (text.size() <= cap && (in.read(buffer, sizeof buffer) || in.gcount() > 0))
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return FileRead::CannotRead;
  return text.size() > cap ? FileRead::TooLarge : FileRead::Ok;
}

}  // namespace engine
