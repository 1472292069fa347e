#include "app/game.h"

#include <filesystem>
#include <system_error>

#include "app/content.h"
#include "app/game_classes.h"
#include "engine/audio/recipe_reader.h"
#include "engine/log.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "engine/store/store_location.h"
#include "state/keys.h"

namespace app {

namespace {

std::string notValid(const std::vector<std::string>& errors) {
  std::string text = "the game's scenes are not valid:";
  for (const auto& e : errors) text += "\n" + e;
  return text;
}

}  // namespace

std::unique_ptr<Game> Game::create(const GameOptions& options, std::string& error) {
  registerAllClasses();
  std::unique_ptr<Game> game(new Game());
  game->content_ = contentDir(options.argv0);
  for (const char* name : kBuildOrder) game->scenes_.push_back({name, nullptr});
  if (options.scenesLater) {
    // The first scene alone now, ahead of the sounds (the splash plays
    // none); it must be valid for the run to start.
    std::vector<engine::SceneEntry> first{game->scenes_.front()};
    std::vector<std::string> sceneErrors;
    if (!readBuildOrder(game->content_, first, sceneErrors)) {
      error = notValid(sceneErrors);
      return nullptr;
    }
    game->scenes_.front() = first.front();
  } else if (!game->readScenes(error)) {
    return nullptr;
  }

  std::unique_ptr<engine::Store> store;
  if (options.storePath || !options.memoryStore) {
    engine::StorePlace place = options.storePath ? engine::StorePlace{*options.storePath, {}}
                                                 : engine::defaultStorePlace();
    const std::filesystem::path& file = place.file;
    if (file.empty()) {
      error = place.why;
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

  game->runtime_ = std::make_unique<engine::Runtime>(std::move(store));
  engine::Runtime& rt = *game->runtime_;
  game->setUp(rt);
  rt.setFixedFrameRate(options.fps);
  // The player's effects volume, from the start of any run; a value out of
  // range in the file is clamped, never trusted.
  if (rt.store().hasFloat(state::keys::effectsVolume))
    rt.app().setEffectsVolume(rt.store().getFloat(state::keys::effectsVolume));
  if (!options.openLinks) rt.app().setUrlOpener(std::make_unique<engine::NoUrlOpener>());
  return game;
}

void Game::readSounds() {
  // The scenes may name only clips the recipes make. A faulty recipe is left
  // out (a clip left out keeps its scene's length).
  std::error_code ec;
  if (!std::filesystem::is_directory(content_ / "sounds", ec)) return;
  std::vector<engine::SceneError> soundErrors;
  sounds_ = engine::readRecipeFolder(content_ / "sounds", soundErrors, &assets_.refusedSounds);
  for (const auto& e : soundErrors) engine::Log::get().warning("sound: " + e.text());
  assets_.sounds.emplace();
  for (const engine::SoundRecipe& r : sounds_) assets_.sounds->insert(r.name);
}

bool Game::readScenes(std::string& error) {
  if (scenesRead_) return true;
  if (!assets_.sounds) {
    if (std::string gap = missingSounds(content_); !gap.empty()) {
      error = (content_ / "sounds").string() + ": " + gap;
      return false;
    }
    readSounds();
  }
  std::vector<std::string> sceneErrors;
  if (!readBuildOrder(content_, scenes_, sceneErrors, assets_)) {
    error = notValid(sceneErrors);
    return false;
  }
  scenesRead_ = true;
  if (runtime_) setUp(*runtime_);
  return true;
}

void Game::setUp(engine::Runtime& rt) {
  rt.scenes().setBuildOrder(scenes_);
  // The clips' lengths, in every mode: a sound lasts as long as its clip.
  for (const engine::SoundRecipe& r : sounds_) rt.clips().set(r.name, r.length);
}

void Game::boot() {
  runtime_->scenes().load(0);
}

}  // namespace app
