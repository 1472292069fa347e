#include "engine/store/move_aside.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Files SQLite keeps next to the store; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool present(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// A rename that fails instead of replacing an existing file, so moving a file
// aside can never destroy an earlier one. Returns 0 or the errno.
int renameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // File systems without no-replace renames: check first, accepting the race.
  if (present(to)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string withSuffix(const fs::path& path, const char* suffix) {
  return path.string() + suffix;
}

}  // namespace

std::optional<fs::path> moveAside(const fs::path& file, std::string* error) {
  const std::string stem = file.string() + ".unreadable-" + timestamp();
  for (int attempt = 0; attempt < 1000; ++attempt) {
    fs::path aside = attempt == 0 ? stem : stem + "-" + std::to_string(attempt);
    bool taken = present(aside);
    for (const char* suffix : kCompanions) taken = taken || present(withSuffix(aside, suffix));
    if (taken) continue;

    if (int err = renameNoReplace(file, aside)) {
      if (err == EEXIST) continue;
      *error = "cannot rename it: " + std::string(std::strerror(err));
      return std::nullopt;
    }
    std::vector<const char*> moved;
    for (const char* suffix : kCompanions) {
      if (!present(withSuffix(file, suffix))) continue;
      if (int err = renameNoReplace(withSuffix(file, suffix), withSuffix(aside, suffix))) {
        *error = "cannot rename " + withSuffix(file, suffix) + ": " + std::strerror(err);
        // A stale log left beside a new store would be replayed into it, so
        // the whole set goes back together.
        bool restored = renameNoReplace(aside, file) == 0;
        for (const char* back : moved)
          restored =
              renameNoReplace(withSuffix(aside, back), withSuffix(file, back)) == 0 && restored;
        if (!restored) *error += "; some of its files are now named " + aside.string() + "*";
        return std::nullopt;
      }
      moved.push_back(suffix);
    }
    return aside;
  }
  *error = "no free name of the form " + stem + "-N";
  return std::nullopt;
}

}  // namespace engine
