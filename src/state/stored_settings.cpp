/*
 * Reads each setting in two steps: a default when no value of the right kind is stored, else the
 * value held within its range.
 */
#include "state/stored_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/store/store.h"
#include "state/keys.h"

namespace state {

namespace {

// An int setting held within lo..hi, or the default when none is stored.
std::int32_t intSetting(const engine::Store& store, const char* key, std::int32_t lo,
                        std::int32_t hi, std::int32_t fallback) {
  if (!store.hasInt(key)) return fallback;
  return std::clamp(store.getInt(key), lo, hi);
}

}  // namespace

float clampedSteerSensitivity(float value) {
  // NaN has to be caught first: it compares false with both limits, so the clamp would hand it
  // back unchanged.
  if (std::isnan(value)) return 1;
  return std::clamp(value, kMinSteerSensitivity, kMaxSteerSensitivity);
}

float steerSensitivityOf(const engine::Store& store) {
  if (!store.hasFloat(keys::steerSensitivity)) return 1;
  return clampedSteerSensitivity(store.getFloat(keys::steerSensitivity));
}

float clampedHudScale(float value) {
  if (std::isnan(value)) return 1;
  return std::clamp(value, kMinHudScale, kMaxHudScale);
}

float hudScaleOf(const engine::Store& store) {
  if (!store.hasFloat(keys::hudScale)) return 1;
  return clampedHudScale(store.getFloat(keys::hudScale));
}

std::int32_t startCameraOf(const engine::Store& store) {
  return intSetting(store, keys::startCamera, kDrivingView, kSecondView, kDrivingView);
}

// The map shows until a 0 is stored; a stored 5 is held at 1 and shows it too, and -3 hides it.
bool mapShownOf(const engine::Store& store) {
  return intSetting(store, keys::mapShown, 0, 1, 1) == 1;
}

// Here a missing value reads as 0, so the note counts as not yet shown.
bool controlsShownOf(const engine::Store& store) {
  return intSetting(store, keys::controlsShown, 0, 1, 0) == 1;
}

}  // namespace state
