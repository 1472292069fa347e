#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key_map.h"

namespace engine {
class Store;
}

namespace state {

// A place for one of the player's keys: the action it does (as the controls
// panel names it), the key the game listens to for it, and the keyboard key
// it starts on. Some actions have two or three places (the arrows and W A S D).
struct KeySlot {
  const char* id;  // its store key is "key" + id
  const char* action;
  const char* listensTo;
  const char* key;
};

inline constexpr KeySlot kKeySlots[] = {
    {"Drive", "Drive", "Up", "Up"},
    {"Drive2", "Drive", "W", "W"},
    {"Brake", "Brake", "Down", "Down"},
    {"Brake2", "Brake", "S", "S"},
    {"Brake3", "Brake", "Space", "Space"},
    {"SteerLeft", "Steer left", "Left", "Left"},
    {"SteerLeft2", "Steer left", "A", "A"},
    {"SteerRight", "Steer right", "Right", "Right"},
    {"SteerRight2", "Steer right", "D", "D"},
    {"Reverse", "Reverse", "R", "R"},
    {"Horn", "Horn", "H", "H"},
    {"Lights", "Lights", "L", "L"},
    {"View2", "Second view", "C", "C"},
    {"View1", "Driving view", "V", "V"},
    {"IndicatorLeft", "Left indicator", "Q", "Q"},
    {"IndicatorRight", "Right indicator", "E", "E"},
    // A key that does what the back key does: pause in a level. Escape
    // itself always does it, whatever is bound.
    {"Pause", "Pause", "Escape", "P"},
};
inline constexpr int kKeySlotCount = int(std::size(kKeySlots));

using BoundKeys = std::array<std::string, kKeySlotCount>;

// The number a key is stored as; 0 for a key that cannot be bound (Return
// and Escape, which every screen answers, F11, and keys the game does not know).
std::int32_t keyCodeOf(std::string_view key);
// The key stored as that number; empty for a number that names none.
std::string_view keyOfCode(std::int32_t code);

// The slot with that id; -1 for none.
int keySlotOf(std::string_view id);

// Each slot's key as the game uses it, whatever the file holds: a number that
// names no key that can be bound, or a key that two slots hold, reads as the
// slot's own default (and so do the others it would then clash with).
BoundKeys boundKeysOf(const engine::Store& store);

// What binding a key did.
struct Rebind {
  enum class Result { Bound, Swapped, Refused } result = Result::Bound;
  int other = -1;  // Swapped: the slot that had the key and took the slot's old one
};

// Binds a key to a slot and keeps it at once. A key that another slot holds
// swaps the two, so that no key is ever lost; a key that cannot be bound is
// refused and nothing changes.
Rebind bindKey(engine::Store& store, int slot, std::string_view key);
// Every slot back on its default key.
void resetKeys(engine::Store& store);

// The bindings for the input layer.
std::vector<engine::KeyMap::Binding> keyMapOf(const BoundKeys& keys);

}  // namespace state
