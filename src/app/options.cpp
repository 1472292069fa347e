/*
 * Turns the command line into an Options value, or into one error line for the first thing that is
 * wrong. parseOptions walks the arguments once: it splits a joined --name=value, then matches the
 * name and fetches a value where the option needs one. Rules about pairs of options wait until the
 * walk is over, so the order they were typed in does not matter. The name tables serve the
 * joined-value check and the spelling suggestions, not the matching itself, so a new option needs
 * an entry in a table, a branch in parseOptions and a line in helpText.
 */
#include "app/options.h"

#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string_view>

#include "app/window_host.h"
#include "engine/scene/nearest_name.h"

namespace app {

namespace {

// Every option, for suggestions; those that take a value first.
constexpr std::string_view kValued[] = {"--size",   "--scenario", "--store", "--fps",  "--level",
                                        "--record", "--replay",   "--log",   "--check"};
// The short forms -h and -V are matched in parseOptions but left out here, so they are never
// offered as suggestions.
constexpr std::string_view kFlags[] = {"--headless", "--fullscreen", "--help", "--version"};

bool isValued(std::string_view option) {
  for (std::string_view v : kValued)
    if (v == option) return true;
  return false;
}

std::vector<std::string_view> optionNames() {
  std::vector<std::string_view> names(std::begin(kValued), std::end(kValued));
  names.insert(names.end(), std::begin(kFlags), std::end(kFlags));
  return names;
}

// Takes digits only, so signs, spaces and an empty string are refused. Nine characters at most
// keep the value to 999999999, which fits an int and cannot overflow strtol; leading zeros count
// towards the nine. out is written only on success.
bool parseInt(const std::string& s, int lo, int hi, int& out) {
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 9)
    return false;
  long v = std::strtol(s.c_str(), nullptr, 10);
  if (v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

// The limits and defaults here are plain text, so a changed range in parseOptions, such as levels
// 1 to 10, must be changed here by hand too.
std::string helpText() {
  return "usage: switchback [OPTION]...\n"
         "Drive the bus through ten levels. An option's value follows it, or is\n"
         "joined to it with '=' (--level 3, --level=3).\n"
         "\n"
         "  --headless         run without a window, on a fixed clock\n"
         "  --size WxH         the window's size in pixels (default 1280x720, at least 640x360)\n"
         "  --fullscreen       start full screen (F11 switches)\n"
         "  --scenario FILE    play a scenario script and report its checks\n"
         "  --store PATH       keep progress in PATH (scenarios, replays: a store in memory)\n"
         "  --fps N            frames per second of the fixed headless clock (default 60)\n"
         "  --level N          start straight in level N (1 to 10)\n"
         "  --record FILE      record the run's inputs to FILE, to play it again with --replay\n"
         "  --replay FILE      play a recording back and print how it ended\n"
         "  --log FILE         append the engine log to FILE instead of stderr\n"
         "  --check FILE...    validate scene files and exit (non-zero on any error)\n"
         "  -h, --help         show this help and exit\n"
         "  -V, --version      show the version and exit\n"
         "\n"
         "Environment:\n"
         "  SWITCHBACK_STORE          the progress file (default\n"
         "                            $XDG_DATA_HOME/switchback/progress.db)\n"
         "  SWITCHBACK_CONTENT        the folder of scenes and sounds to play\n"
         "  SWITCHBACK_RENDER_SCALE   the 3D view's share of the window's resolution, 0.5 to 1\n"
         "                            (over the scale of the graphics quality chosen in the game)\n"
         "  SDL_VIDEODRIVER, SDL_AUDIODRIVER   the window and sound drivers (offscreen, dummy)\n";
}

bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
  // Clears whatever the caller's object held. After a failure it may hold the options read before
  // the bad one.
  out = Options{};
  for (std::size_t i = 0; i < args.size(); ++i) {
    // --opt=value is --opt value.
    std::string a = args[i];
    std::optional<std::string> joined;
    // Only the first '=' splits, so --store=a=b gives --store and the value a=b. Arguments without
    // two leading dashes are left whole.
    if (std::size_t eq = a.find('='); a.starts_with("--") && eq != std::string::npos) {
      joined = a.substr(eq + 1);
      a.resize(eq);
    }
    // Call this at most once per option: without a joined value it moves i on, which consumes the
    // next argument, even one that begins with dashes. The pointer leads into joined or args, so
    // copy the text before the next turn of the loop.
    auto value = [&](const char* what) -> const std::string* {
      if (joined) {
        if (joined->empty()) {
          error = a + " needs " + what;
          return nullptr;
        }
        return &*joined;
      }
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = a + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    if (joined && !isValued(a)) {
      error = a + " takes no value";
      return false;
    }
    if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--version" || a == "-V") {
      out.version = true;
    } else if (a == "--headless") {
      out.headless = true;
    } else if (a == "--fullscreen") {
      out.fullscreen = true;
    } else if (a == "--size") {
      const std::string* v = value("a size such as 1280x720");
      if (!v) return false;
      std::size_t x = v->find('x');
      // For 1280x720 the x is at 4, giving 1280 and 720. A second x, as in 1280x720x2, leaves
      // 720x2 for the height, which parseInt refuses.
      if (x == std::string::npos ||
          !parseInt(v->substr(0, x), WindowRequest::kMinWidth, 16384, out.width) ||
          !parseInt(v->substr(x + 1), WindowRequest::kMinHeight, 16384, out.height)) {
        error =
            "--size takes WIDTHxHEIGHT in pixels, from 640x360 to 16384x16384, not '" + *v + "'";
        return false;
      }
      out.sized = true;
    } else if (a == "--scenario") {
      const std::string* v = value("a scenario file");
      if (!v) return false;
      out.scenario = *v;
    } else if (a == "--store") {
      const std::string* v = value("a file path");
      if (!v) return false;
      out.store = *v;
    } else if (a == "--fps") {
      const std::string* v = value("a number of frames per second");
      if (!v) return false;
      if (!parseInt(*v, 1, 1000, out.fps)) {
        error = "--fps takes a whole number from 1 to 1000, not '" + *v + "'";
        return false;
      }
    } else if (a == "--level") {
      const std::string* v = value("a level number");
      if (!v) return false;
      // Parsed into a local so that out.level stays unset until the number is known to be in
      // range; the --replay check below tests whether it was set.
      int level;
      if (!parseInt(*v, 1, 10, level)) {
        error = "--level takes a level number from 1 to 10, not '" + *v + "'";
        return false;
      }
      out.level = level;
    } else if (a == "--record" || a == "--replay") {
      const std::string* v = value(a == "--record" ? "a file to record to" : "a recording to play");
      if (!v) return false;
      (a == "--record" ? out.record : out.replay) = *v;
    } else if (a == "--log") {
      const std::string* v = value("a file path");
      if (!v) return false;
      out.log = *v;
    } else if (a == "--check") {
      // A joined file comes first, then every remaining argument, even one that looks like an
      // option: --check=a.yaml b.yaml checks both. Other options must therefore stand before
      // --check.
      if (joined && !joined->empty()) out.check.push_back(*joined);
      out.check.insert(out.check.end(), args.begin() + static_cast<long>(i) + 1, args.end());
      if (out.check.empty()) {
        error = "--check needs at least one scene file";
        return false;
      }
      return true;
    } else {
      // Stray words without dashes end up here as well, since no option is matched by position.
      error = "unknown option '" + a + "'" + engine::scene::didYouMean(a, optionNames());
      return false;
    }
  }
  if (out.record && out.replay) {
    error = "--record and --replay cannot be used together";
    return false;
  }
  // A recording sets its own start, so a scenario or level beside it would conflict. If both were
  // given, the message names --scenario.
  if (out.replay && (out.scenario || out.level)) {
    error = std::string("--replay starts the game as its recording did; it takes no ") +
            (out.scenario ? "--scenario" : "--level");
    return false;
  }
  return true;
}

}  // namespace app
