#pragma once

namespace app {

// Every class a scene file may name: the engine's components and the game's
// behaviours.
void registerAllClasses();

}  // namespace app
