#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// What reading a file of the game's own kind found.
enum class FileRead { Ok, Directory, CannotOpen, CannotRead, TooLarge };

// Reads a whole file, but never more than one byte past `cap`, whatever the
// file is (/dev/zero has no end): TooLarge leaves that much in text.
FileRead readCappedFile(const std::filesystem::path& file, std::size_t cap, std::string& text);

}  // namespace engine
