#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/runtime.h"

namespace app {

// How to set the game up: where progress is kept and how frames are timed.
struct GameOptions {
  // The progress file; empty: the player's own (or memory, when asked).
  std::optional<std::filesystem::path> storePath;
  bool memoryStore = false;  // scenarios start from an empty store in memory
  int fps = 60;
  bool openLinks = true;  // scenario runs keep links from reaching a browser
  const char* argv0 = nullptr;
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

 private:
  explicit Game(std::unique_ptr<engine::Runtime> rt) : runtime_(std::move(rt)) {}
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace app
