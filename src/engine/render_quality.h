#pragma once

namespace engine {

// How much of the picture's cost the player's machine is asked to bear. The
// game chooses it from the player's setting; the renderer reads it each frame.
struct RenderQuality {
  float scale = 1;      // the 3D view's share of the window's resolution, 0.5 to 1
  bool shadows = true;  // the soft spots under bodies and large things
  float particles = 1;  // the share of each effect's particles drawn, 0 to 1
  float distance = 1;   // the share of the haze's reach that the view is drawn to
};

}  // namespace engine
