#pragma once

#include <cstdint>

namespace engine {
class Store;
}

namespace state {

// The views a level can start in: the driving camera, and the second view
// that the level's camera button 2 switches to.
inline constexpr std::int32_t kDrivingView = 0;
inline constexpr std::int32_t kSecondView = 1;

inline constexpr float kMinSteerSensitivity = 0.5f;
inline constexpr float kMaxSteerSensitivity = 2.0f;
inline constexpr float kMinHudScale = 0.8f;
inline constexpr float kMaxHudScale = 1.3f;

// The player's settings as the game uses them, whatever the file holds: a
// value out of range is held at the nearest end, and one that is absent (or
// stored as a float where an int belongs, or as NaN) reads as the default.
float clampedSteerSensitivity(float value);
float steerSensitivityOf(const engine::Store& store);
std::int32_t startCameraOf(const engine::Store& store);
bool mapShownOf(const engine::Store& store);
bool controlsShownOf(const engine::Store& store);
float clampedHudScale(float value);
float hudScaleOf(const engine::Store& store);

}  // namespace state
