#pragma once

#include <filesystem>
#include <functional>

namespace engine {

// Looks up an environment variable; nullptr when it is unset.
using EnvLookup = std::function<const char*(const char*)>;

// The process environment, as an EnvLookup.
const char* processEnv(const char* name);

// Where the player's progress file lives: $SWITCHBACK_STORE if set (the whole
// path), else $XDG_DATA_HOME/switchback/progress.db, else
// $HOME/.local/share/switchback/progress.db. Empty and relative XDG_DATA_HOME
// and HOME values are ignored, so the file never depends on the working
// directory. Returns an empty path when no location is known.
std::filesystem::path defaultStorePath(const EnvLookup& getenv = processEnv);

}  // namespace engine
