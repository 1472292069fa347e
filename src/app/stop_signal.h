#pragma once

#include <csignal>

namespace app {

// Ctrl-C, a termination request and a closed terminal (SIGINT, SIGTERM,
// SIGHUP) only ask the run to stop: every mode then ends at its next frame
// and closes the progress file properly rather than being cut off. Installed
// first thing, so that no moment of a run is left without it.
void installStopSignals();
bool stopRequested();
const volatile std::sig_atomic_t& stopFlag();

}  // namespace app
