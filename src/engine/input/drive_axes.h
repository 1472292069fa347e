#pragma once

namespace engine {

// The driving inputs from one source (a script, the keyboard, a gamepad, the
// on-screen controls).
struct DriveAxes {
  float throttle = 0;
  float brake = 0;
  float steer = 0;        // -1 left .. 1 right
  float accelerator = 0;  // the on-screen pedal, 0..1
  float gear = 0;         // the on-screen gear selector, 0..1
};

}  // namespace engine
