// The game's entry point: the command line, then the game.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/check_scenes.h"
#include "app/game_classes.h"

namespace {

void printHelp() {
  std::puts(
      "usage: switchback [OPTION]...\n"
      "  --check FILE...  validate scene files and exit (non-zero on any error)\n"
      "  --help           show this help and exit\n"
      "  --version        show the version and exit");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::registerAllClasses();
  if (!args.empty() && args[0] == "--help") {
    printHelp();
    return 0;
  }
  if (!args.empty() && args[0] == "--version") {
    std::printf("switchback %s\n", SWITCHBACK_VERSION);
    return 0;
  }
  if (!args.empty() && args[0] == "--check") {
    std::vector<std::string> files(args.begin() + 1, args.end());
    if (files.empty()) {
      std::fprintf(stderr, "switchback: --check needs at least one scene file\n");
      return 2;
    }
    return app::checkSceneFiles(files, std::cout);
  }
  if (!args.empty()) {
    std::fprintf(stderr, "switchback: unknown option '%s' (try --help)\n", args[0].c_str());
    return 2;
  }
  std::fprintf(stderr,
               "switchback: the windowed game is not built yet; use --check to validate "
               "scenes\n");
  return 2;
}
