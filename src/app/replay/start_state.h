#pragma once

#include "app/replay/replay_file.h"

namespace engine {
class Runtime;
}

namespace replay {

// What a run starts from that changes how it plays: the stored values the
// game reads (the controls, the unlocked levels, the purse and the buses
// owned) and the values in memory across scenes (the level number, the bus,
// the on-screen controller, the steering's sensitivity).
void captureStart(engine::Runtime& rt, Header& header);
// Puts them back in a fresh run; the store's values go through the store,
// which the game reads as it always does (clamped to their meaning).
void applyStart(engine::Runtime& rt, const Header& header);

}  // namespace replay
