#pragma once

namespace app {

class Session;

// Drives a session on a machine where the game may block between frames (the
// desktop, a terminal): paces its frames as the session asks until it is over.
// The exit code of the run.
int runNativeLoop(Session& session);

}  // namespace app
