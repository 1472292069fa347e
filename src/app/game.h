#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/sound_recipe.h"
#include "engine/runtime.h"
#include "engine/scene/scene_assets.h"
#include "engine/scene_manager.h"

namespace app {

// How to set the game up: where progress is kept and how frames are timed.
struct GameOptions {
  // The progress file; empty: the player's own (or memory, when asked).
  std::optional<std::filesystem::path> storePath;
  bool memoryStore = false;  // scenarios start from an empty store in memory
  int fps = 60;
  bool openLinks = true;  // scenario runs keep links from reaching a browser
  const char* argv0 = nullptr;
  // Reads only the first scene now, and the sounds and the other scenes at
  // readScenes(): a player's run shows its splash before the rest is read.
  bool scenesLater = false;
};

// The game as a player runs it: the engine with the game's classes, its scenes
// in build order and the progress store. Windowed, headless and scenario runs
// all go through this.
class Game {
 public:
  // Nullptr with the reason in error when a scene is invalid or no store can be had.
  static std::unique_ptr<Game> create(const GameOptions& options, std::string& error);

  engine::Runtime& runtime() { return *runtime_; }
  // Starts as a player does: the loader scene, at the end of the next frame.
  void boot();

  // Reads the scenes create() left for later, before any of them is loaded;
  // false, with the reason in error, when one is not valid.
  bool readScenes(std::string& error);

  // The sound recipes the clips are made from, once the scenes are read.
  const std::vector<engine::SoundRecipe>& sounds() const { return sounds_; }

 private:
  Game() = default;
  void readSounds();
  // Hands the runtime what has been read: the scenes, and the clips' lengths.
  void setUp(engine::Runtime& rt);
  std::unique_ptr<engine::Runtime> runtime_;
  std::filesystem::path content_;
  engine::SceneAssets assets_;
  std::vector<engine::SceneEntry> scenes_;
  bool scenesRead_ = false;
  std::vector<engine::SoundRecipe> sounds_;
};

}  // namespace app
