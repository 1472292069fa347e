#pragma once

#include <string>

#include "app/replay/replay_file.h"

namespace app {
class WindowHost;
}

namespace engine {
class Runtime;
}

namespace replay {

// Plays a recording to its end, headless as fast as it goes or in the window
// at its own pace, from a fresh start made of the file's values, and prints
// how it ended: 0 when as the recording did, 1 when otherwise or cut off by a
// stop signal. `file` names it in what is printed.
int playRecording(const std::string& file, Recording recording, engine::Runtime& rt,
                  app::WindowHost* window);

}  // namespace replay
