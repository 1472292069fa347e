#pragma once

namespace engine {

class World;

// Moves every shown particle effect on by one frame of scaled game time:
// the runtime calls it once a frame, after the late updates have put the
// objects and cameras where this frame shows them, and before drawing.
void stepParticles(World& world, float dt);

}  // namespace engine
