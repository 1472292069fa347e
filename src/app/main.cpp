// The game's entry point: the core with the desktop platform.
#include "app/run_main.h"
#include "platform/desktop/desktop.h"

int main(int argc, char** argv) {
  return app::runMain(argc, argv, platform::desktopPlatform());
}
