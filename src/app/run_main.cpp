// The command line, then the game.
#include "app/run_main.h"

#include "app/native_loop.h"
#include "app/session.h"
#include "app/stop_signal.h"

// Sets up stop signals first, then starts a session from the arguments after the program name;
// without one, start's exitCode is returned.
int app::runMain(int argc, char** argv, const Platform& platform) {
  app::installStopSignals();
  int exitCode = 0;
  auto session = Session::start({argv + 1, argv + argc}, argv[0], platform, exitCode);
  if (!session) return exitCode;
  return runNativeLoop(*session);
}
