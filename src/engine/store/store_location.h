#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// Looks up an environment variable; nullptr when it is unset.
using EnvLookup = std::function<const char*(const char*)>;
// The home folder of the account the game runs as; empty when none.
using HomeLookup = std::function<std::string()>;

// The process environment, as an EnvLookup.
const char* processEnv(const char* name);
// The account's home folder from the user database, as a HomeLookup.
std::string accountHome();

// Where the player's progress file lives, or (with no file) why no place is
// known, saying what to set.
struct StorePlace {
  std::filesystem::path file;
  std::string why;
};

// $SWITCHBACK_STORE if set (the whole path, which must be absolute), else
// $XDG_DATA_HOME/switchback/progress.db, else
// $HOME/.local/share/switchback/progress.db, else the same under the
// account's home folder. Empty and relative XDG_DATA_HOME and HOME values are
// ignored, so the file never depends on the working directory.
StorePlace defaultStorePlace(const EnvLookup& getenv = processEnv,
                             const HomeLookup& home = accountHome);

}  // namespace engine
