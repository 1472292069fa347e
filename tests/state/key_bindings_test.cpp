/*
 * Checks how stored key numbers become one key per slot, how rebinding changes them, and how the
 * result becomes the engine's key map. Stores are in memory, and boundKeysOf is read back after
 * each change, so the checks see what the game would. The rule behind most of them is that no two
 * slots share a key.
 */
#include "state/key_bindings.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/store/memory_store.h"
#include "state/keys.h"

namespace {

// Slot numbers, used as indices into BoundKeys, kKeySlots and the key map alike.
const int kDrive = state::keySlotOf("Drive");
const int kBrake = state::keySlotOf("Brake");
const int kHorn = state::keySlotOf("Horn");
const int kPause = state::keySlotOf("Pause");

TEST(KeyBindings, OddStoredKeysReadAsTheDefaults) {
  // What the file may hold for Drive, Horn and Brake, and the keys the game uses.
  struct Case {
    const char* what;
    // An empty optional writes nothing, which differs from storing zero; both have cases.
    std::optional<std::int32_t> drive, horn;
    // Goes under the same name as the drive number. 73 is the code of 'I', so the value would be a
    // good key if its type were ignored.
    std::optional<float> driveFloat;
    std::optional<std::int32_t> brake;
    const char* driveKey;
    const char* hornKey;
  } cases[] = {
      {"nothing stored", {}, {}, {}, {}, "Up", "H"},
      {"a key of its own", 'I', {}, {}, {}, "I", "H"},
      {"a number that names no key", 99999, {}, {}, {}, "Up", "H"},
      {"zero", 0, {}, {}, {}, "Up", "H"},
      {"Return, which every screen answers", 13, {}, {}, {}, "Up", "H"},
      {"a float where the number belongs", {}, {}, 73.0f, {}, "Up", "H"},
      {"two slots with one key", 'J', 'J', {}, {}, "Up", "H"},
      {"another slot's default", 'S', {}, {}, {}, "Up", "H"},
      {"the horn's key, the horn elsewhere", 'H', 'K', {}, {}, "H", "K"},
      // Drive on H clashes with the horn's default: drive goes back to Up,
      // where the file put Brake, so Brake goes back too.
      {"a clash that reaches a third slot", 'H', {}, {}, 256, "Up", "H"},
  };
  for (const Case& c : cases) {
    engine::MemoryStore store;
    if (c.drive) store.setInt(state::keys::keyBinding("Drive"), *c.drive);
    if (c.horn) store.setInt(state::keys::keyBinding("Horn"), *c.horn);
    if (c.driveFloat) store.setFloat(state::keys::keyBinding("Drive"), *c.driveFloat);
    if (c.brake) store.setInt(state::keys::keyBinding("Brake"), *c.brake);
    state::BoundKeys keys = state::boundKeysOf(store);
    EXPECT_EQ(keys[kDrive], c.driveKey) << c.what;
    EXPECT_EQ(keys[kHorn], c.hornKey) << c.what;
    EXPECT_EQ(keys[kBrake], "Down") << c.what;
    for (int i = 0; i < state::kKeySlotCount; ++i)
      for (int j = i + 1; j < state::kKeySlotCount; ++j)
        EXPECT_NE(keys[i], keys[j]) << c.what << ": a key in two slots";
  }
}

TEST(KeyBindings, BindingSwapsWithTheSlotThatHadTheKeyAndRefusesTheScreensKeys) {
  engine::MemoryStore store;
  state::Rebind r = state::bindKey(store, kDrive, "I");
  EXPECT_EQ(r.result, state::Rebind::Result::Bound);
  r = state::bindKey(store, kBrake, "I");
  EXPECT_EQ(r.result, state::Rebind::Result::Swapped);
  // Names the slot that lost the key, here Drive, which gets Down in exchange.
  EXPECT_EQ(r.other, kDrive);
  state::BoundKeys keys = state::boundKeysOf(store);
  EXPECT_EQ(keys[kBrake], "I");
  EXPECT_EQ(keys[kDrive], "Down") << "the brake's old key";

  for (const char* refused : {"Return", "Escape", "F11", "Menu", ""}) {
    r = state::bindKey(store, kHorn, refused);
    EXPECT_EQ(r.result, state::Rebind::Result::Refused) << refused;
  }
  // A slot number out of range is refused like a forbidden key.
  EXPECT_EQ(state::bindKey(store, -1, "K").result, state::Rebind::Result::Refused);
  // Horn still has its default, so none of the refusals wrote anything.
  EXPECT_EQ(state::boundKeysOf(store)[kHorn], "H");

  state::resetKeys(store);
  keys = state::boundKeysOf(store);
  for (int i = 0; i < state::kKeySlotCount; ++i) EXPECT_EQ(keys[i], state::kKeySlots[i].key);

  // The pause key stands for the back key; every other slot for its own key.
  std::vector<engine::KeyMap::Binding> map = state::keyMapOf(keys);
  EXPECT_EQ(map[kPause].logical, "Escape");
  EXPECT_EQ(map[kPause].physical, "P");
  EXPECT_EQ(map[kDrive].logical, "Up");
}

TEST(KeyBindings, EveryKeyCodeNamesOneKey) {
  // Starts below zero and runs past the named keys, skipping codes without a name. If two codes
  // shared a name, keyCodeOf could return only one of them and the other would fail here.
  for (std::int32_t code = -1; code < 400; ++code) {
    std::string_view key = state::keyOfCode(code);
    if (!key.empty()) {
      EXPECT_EQ(state::keyCodeOf(key), code) << key;
    }
  }
}

}  // namespace
