#include "app/game.h"

#include <filesystem>
#include <system_error>

#include "app/content.h"
#include "app/game_classes.h"
#include "engine/audio/recipe_reader.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "engine/store/store_location.h"
#include "state/keys.h"

namespace app {

std::unique_ptr<Game> Game::create(const GameOptions& options, std::string& error) {
  registerAllClasses();
  const std::filesystem::path content = contentDir(options.argv0);
  // The sound recipes first: the scenes may name only clips they make. Faults
  // in them are reported where the sound is made; a clip left out keeps its
  // scene's length.
  std::vector<engine::SceneError> soundErrors;
  std::vector<engine::SoundRecipe> recipes =
      engine::readRecipeFolder(content / "sounds", soundErrors);
  engine::SceneAssets assets;
  std::error_code ec;
  if (std::filesystem::is_directory(content / "sounds", ec)) {
    assets.sounds.emplace();
    for (const engine::SoundRecipe& r : recipes) assets.sounds->insert(r.name);
  }
  std::vector<std::string> sceneErrors;
  auto scenes = loadBuildOrder(content, sceneErrors, assets);
  if (scenes.empty()) {
    error = "the game's scenes are not valid:";
    for (const auto& e : sceneErrors) error += "\n" + e;
    return nullptr;
  }

  std::unique_ptr<engine::Store> store;
  if (options.storePath || !options.memoryStore) {
    std::filesystem::path file =
        options.storePath ? *options.storePath : engine::defaultStorePath();
    if (file.empty()) {
      error = "no place for the progress file: set SWITCHBACK_STORE or HOME";
      return nullptr;
    }
    std::string why;
    store = engine::SqliteStore::open(file, &why);
    if (!store) {
      error = why;  // it names the file
      return nullptr;
    }
  } else {
    store = std::make_unique<engine::MemoryStore>();
  }

  auto rt = std::make_unique<engine::Runtime>(std::move(store));
  // The clips' lengths, in every mode: a sound lasts as long as its clip.
  for (const engine::SoundRecipe& r : recipes) rt->clips().set(r.name, r.length);
  rt->setFixedFrameRate(options.fps);
  // The player's effects volume, from the start of any run; a value out of
  // range in the file is clamped, never trusted.
  if (rt->store().hasFloat(state::keys::effectsVolume))
    rt->app().setEffectsVolume(rt->store().getFloat(state::keys::effectsVolume));
  if (!options.openLinks) rt->app().setUrlOpener(std::make_unique<engine::NoUrlOpener>());
  rt->scenes().setBuildOrder(std::move(scenes));
  return std::unique_ptr<Game>(new Game(std::move(rt)));
}

void Game::boot() {
  runtime_->scenes().load(0);
}

}  // namespace app
