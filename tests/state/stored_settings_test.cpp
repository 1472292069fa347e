/*
 * Checks what the settings readers return for whatever a store holds under their keys. Each case
 * fills a fresh store through storeWith and compares the reader's answer. A missing value, or one
 * of the wrong kind, gives the setting's default, while a value out of range gives the nearest
 * limit.
 */
#include "state/stored_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/store/memory_store.h"
#include "state/keys.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// What the store may hold under a setting's key: a float, an int, or nothing.
struct Stored {
  // With both members empty nothing is written, so the reader meets a key that was never set.
  std::optional<float> asFloat;
  std::optional<std::int32_t> asInt;
};

engine::MemoryStore storeWith(const char* key, const Stored& s) {
  engine::MemoryStore store;
  if (s.asFloat) store.setFloat(key, *s.asFloat);
  if (s.asInt) store.setInt(key, *s.asInt);
  return store;
}

// The range is 0.5 to 2 and the default is 1, so a stored 0 gives 0.5, not the default, and an
// infinity ends at the limit on its side.
TEST(StoredSettings, TheSteeringSensitivityIsHeldWithinItsRange) {
  struct Case {
    Stored stored;
    float expected;
  } cases[] = {
      {{}, 1},          {{1.5f, {}}, 1.5f}, {{0.5f, {}}, 0.5f}, {{2, {}}, 2},
      {{1e30f, {}}, 2}, {{kInf, {}}, 2},    {{-5, {}}, 0.5f},   {{-kInf, {}}, 0.5f},
      {{0, {}}, 0.5f},  {{{}, 2}, 1},  // an int under the float's key is not the setting
  };
  for (const Case& c : cases) {
    engine::MemoryStore store = storeWith(state::keys::steerSensitivity, c.stored);
    EXPECT_EQ(state::steerSensitivityOf(store), c.expected)
        << "float " << c.stored.asFloat.value_or(-1) << " int " << c.stored.asInt.value_or(-1);
  }
  // The store refuses a NaN, but a value on its way in is held all the same.
  EXPECT_EQ(state::clampedSteerSensitivity(std::nanf("")), 1);
}

// The map is shown by default, so a float 0 under its key must still give 1; a reader that
// converted it would give 0.
TEST(StoredSettings, IntSettingsAreHeldWithinTheirRangeAndAFloatIsNotOne) {
  struct Case {
    const char* key;
    Stored stored;
    std::int32_t expected;
  } cases[] = {
      {state::keys::startCamera, {}, state::kDrivingView},
      {state::keys::startCamera, {{}, 1}, state::kSecondView},
      {state::keys::startCamera, {{}, 7}, state::kSecondView},
      {state::keys::startCamera, {{}, -5}, state::kDrivingView},
      {state::keys::startCamera, {{}, std::numeric_limits<std::int32_t>::min()}, 0},
      {state::keys::startCamera, {1.0f, {}}, state::kDrivingView},
      {state::keys::mapShown, {}, 1},
      {state::keys::mapShown, {{}, 0}, 0},
      {state::keys::mapShown, {{}, 5}, 1},
      {state::keys::mapShown, {{}, -5}, 0},
      {state::keys::mapShown, {0.0f, {}}, 1},
      {state::keys::controlsShown, {}, 0},
      {state::keys::controlsShown, {{}, 1}, 1},
      {state::keys::controlsShown, {{}, 9}, 1},
      {state::keys::controlsShown, {{}, -1}, 0},
      {state::keys::controlsShown, {1.0f, {}}, 0},
  };
  for (const Case& c : cases) {
    engine::MemoryStore store = storeWith(c.key, c.stored);
    // Compares addresses, not text, which is enough because the table takes its keys from these
    // same constants. Any other key falls through to controlsShown, so a case for a new setting
    // needs its own branch here.
    std::int32_t got = c.key == state::keys::startCamera ? state::startCameraOf(store)
                       : c.key == state::keys::mapShown  ? state::mapShownOf(store)
                                                         : state::controlsShownOf(store);
    EXPECT_EQ(got, c.expected) << c.key << ": float " << c.stored.asFloat.value_or(-1) << " int "
                               << c.stored.asInt.value_or(-1);
  }
}

}  // namespace
