/*
 * Turns three signals into one flag: the handler only stores 1 in a volatile sig_atomic_t, which
 * the standard lets a handler write, and callers poll it.
 */
#include "app/stop_signal.h"

#include <initializer_list>

namespace app {

namespace {
volatile std::sig_atomic_t g_stop = 0;
void requestStop(int) {
  g_stop = 1;
}
}  // namespace

void installStopSignals() {
  struct sigaction action {};
  action.sa_handler = requestStop;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool stopRequested() {
  return g_stop != 0;
}

const volatile std::sig_atomic_t& stopFlag() {
  return g_stop;
}

}  // namespace app
