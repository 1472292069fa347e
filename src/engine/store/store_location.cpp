#include "engine/store/store_location.h"

#include <cstdlib>
#include <optional>

namespace engine {

namespace {

// Only absolute values count: a relative one would move the file whenever the
// game is started from another directory.
std::optional<std::filesystem::path> absoluteDir(const EnvLookup& getenv, const char* name) {
  const char* value = getenv(name);
  if (!value || !*value) return std::nullopt;
  std::filesystem::path dir(value);
  if (!dir.is_absolute()) return std::nullopt;
  return dir;
}

}  // namespace

const char* processEnv(const char* name) {
  return std::getenv(name);
}

std::filesystem::path defaultStorePath(const EnvLookup& getenv) {
  if (const char* whole = getenv("SWITCHBACK_STORE"); whole && *whole)
    return std::filesystem::path(whole);
  if (auto data = absoluteDir(getenv, "XDG_DATA_HOME")) return *data / "switchback" / "progress.db";
  if (auto home = absoluteDir(getenv, "HOME"))
    return *home / ".local" / "share" / "switchback" / "progress.db";
  return {};
}

}  // namespace engine
