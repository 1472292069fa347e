#pragma once

namespace app {

// The whole program behind main(): options, then checking, a scenario or the game.
int runMain(int argc, char** argv);

}  // namespace app
