#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// The command line, checked.
struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::optional<std::string> scenario;
  std::optional<std::string> store;
  int fps = 60;
  std::optional<int> level;
  std::optional<std::string> log;  // the engine log's file (default: stderr)
  std::vector<std::string> check;  // --check FILE...
  int width = 1280;                // --size WxH: the window's size in pixels
  int height = 720;
  bool sized = false;                 // --size was given
  std::optional<std::string> record;  // --record FILE: the run's inputs, frame by frame
  std::optional<std::string> replay;  // --replay FILE: a recording played back
  bool fullscreen = false;
};

// False with a one-line message on an unknown option or a bad value.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);

// One line per option.
std::string helpText();

}  // namespace app
