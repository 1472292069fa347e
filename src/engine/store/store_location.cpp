#include "engine/store/store_location.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

namespace engine {

namespace {

// Only absolute values count: a relative one would move the file whenever the
// game is started from another directory.
std::optional<std::filesystem::path> absoluteDir(const char* value) {
  if (!value || !*value) return std::nullopt;
  std::filesystem::path dir(value);
  if (!dir.is_absolute()) return std::nullopt;
  return dir;
}

std::filesystem::path underHome(const std::filesystem::path& home) {
  return home / ".local" / "share" / "switchback" / "progress.db";
}

}  // namespace

const char* processEnv(const char* name) {
  return std::getenv(name);
}

std::string accountHome() {
  const passwd* account = ::getpwuid(::getuid());
  return account && account->pw_dir ? account->pw_dir : "";
}

StorePlace defaultStorePlace(const EnvLookup& getenv, const HomeLookup& home) {
  if (const char* whole = getenv("SWITCHBACK_STORE"); whole && *whole) {
    std::filesystem::path file(whole);
    if (file.is_absolute()) return {file, {}};
    return {{},
            "SWITCHBACK_STORE=" + std::string(whole) +
                " is not a full path: the progress file would move with the folder the game is "
                "started from; set it to the file's full path"};
  }
  if (auto data = absoluteDir(getenv("XDG_DATA_HOME")))
    return {*data / "switchback" / "progress.db", {}};
  if (auto dir = absoluteDir(getenv("HOME"))) return {underHome(*dir), {}};
  // As the XDG rules fall back on the home folder, so does this, on the
  // account's own when HOME is not set.
  if (auto dir = absoluteDir(home().c_str())) return {underHome(*dir), {}};
  return {{},
          "no place for the progress file: neither HOME nor XDG_DATA_HOME is a full path, and the "
          "account has no home folder; set SWITCHBACK_STORE to the file's full path"};
}

}  // namespace engine
