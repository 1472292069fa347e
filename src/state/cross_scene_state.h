#pragma once

#include <cstdint>

namespace state {

// The values that live in memory across every scene load for the whole run
// and are never stored. They are the menu controller's class-wide fields
// (MainMenu::levelNo and so on); each holds 0 when the application starts.
struct CrossSceneState {
  // The level being played or about to be loaded, 1 to 10.
  static inline std::int32_t levelNo = 0;
  // The garage position of the chosen bus, 1 to 3.
  static inline std::int32_t carNumber = 0;
  // The menu music switch: 1 music off, 0 music on.
  static inline std::int32_t SoundNo = 0;
  // The mode panel's choice: 1 every level at night, 0 each level's own look.
  static inline std::int32_t nightMode = 0;
};

}  // namespace state
