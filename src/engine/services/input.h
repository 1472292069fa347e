#pragma once

namespace engine {

// The player's input as the game reads it this frame, built from events by the
// window layer or set by a scenario script.
struct Input {
  bool backDown = false;  // the back key went down this frame
  float throttle = 0;
  float brake = 0;
  float steer = 0;        // -1 left .. 1 right
  float accelerator = 0;  // the on-screen pedal, 0..1
  float gear = 0;         // the on-screen gear selector, 0..1
};

}  // namespace engine
