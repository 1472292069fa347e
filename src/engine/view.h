#pragma once

namespace engine {

class Camera;
class World;

// The camera whose picture fills the screen now: of the enabled cameras on
// shown objects, the one with the highest depth; of equal depths, the one
// later in scene order, as it is drawn over the others. Null when none is.
Camera* viewCamera(const World& world);

}  // namespace engine
