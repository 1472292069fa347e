#pragma once

#include <functional>

namespace vehicle {

// The driving package's settings that outlive scenes: which on-screen
// controller the player drives with, the high beam, and whether the
// autopilot drives the player vehicle instead of the player.
struct Controls {
  static constexpr int kTouchArrows = 0;
  static constexpr int kSteeringWheel = 2;

  static inline int controllerType = kTouchArrows;
  static inline bool highBeam = false;
  static inline bool autopilot = false;
  // How strongly the player's steering turns the wheels (0.5 to 2): every
  // way of steering goes through it, in one place.
  static inline float steeringSensitivity = 1;
  // Sees, and may change, the player's driving inputs at each physics step,
  // whoever gives them (the player, the autopilot): a recording notes them,
  // a replay gives back the noted ones.
  static inline std::function<void(float& throttle, float& brake, float& steer)> driverTap;
};

}  // namespace vehicle
