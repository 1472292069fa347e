#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Moves a progress file that cannot be read, with the files SQLite keeps
// beside it, to the first free `<name>.unreadable-<YYYYMMDD-HHMMSS>[-N]`. It
// never replaces a file; on failure it puts back what it moved and says why.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               std::string* error);

}  // namespace engine
