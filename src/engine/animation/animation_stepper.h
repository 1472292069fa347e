#pragma once

namespace engine {

class World;

// Moves every enabled animator on an active object on by one frame of scaled
// game time: the runtime calls it once a frame, after the updates and before
// the late updates, so that what follows an animated object sees it moved.
void stepAnimators(World& world, double dt);

}  // namespace engine
