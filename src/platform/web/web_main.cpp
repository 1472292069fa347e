// The game's entry point in a browser page. main() sets the session up and
// returns; from then on the page calls back once a frame, and the session
// (held here, not on main's stack) lives as long as the page.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/scenario/path.h"
#include "app/scenario/walker.h"
#include "app/session.h"
#include "engine/runtime.h"
#include "engine/store/sqlite_store.h"
#include "platform/web/page.h"
#include "platform/web/web_host.h"

namespace {

// Where the page mounts the browser's lasting storage before main runs.
constexpr const char* kProgressFile = "/progress/progress.db";

struct Page {
  std::unique_ptr<app::Session> session;
  bool scenario = false;
  bool started = false;
  bool over = false;
  double last = 0;  // when the last frame was made, in the page's milliseconds
};

Page& thePage() {
  static Page page;
  return page;
}

// The page's query string, as the start page turned it into arguments, with
// the store the browser gives: a script plays on a store in memory unless it
// asks to keep the player's (`--store-keep`), as a headless run does.
std::vector<std::string> arguments(int argc, char** argv, bool& scenario) {
  std::vector<std::string> args;
  bool keep = false;
  scenario = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--store-keep") {
      keep = true;
      continue;
    }
    if (a == "--scenario") scenario = true;
    args.push_back(a);
  }
  if (!scenario || keep) {
    args.push_back("--store");
    args.push_back(kProgressFile);
  }
  return args;
}

// The run is over: the page's title or end screen says how.
void finish(Page& p) {
  p.over = true;
  emscripten_cancel_main_loop();
  platform::web::page::ended(p.scenario, p.session->exitCode());
}

// A script plays on the fixed clock as fast as it goes: frames for about
// half a screen refresh each time the page calls, only the first drawn.
bool scriptFrames(Page& p) {
  engine::Runtime& rt = p.session->runtime();
  const double until = emscripten_get_now() + 8;
  bool first = true;
  bool more = true;
  do {
    rt.setDrawing(first);
    first = false;
    more = p.session->frame();
  } while (more && emscripten_get_now() < until);
  rt.setDrawing(true);
  return more;
}

bool playFrame(Page& p) {
  engine::Runtime& rt = p.session->runtime();
  const double now = emscripten_get_now();
  // The browser calls at the screen's rate; a lower frame rate the game
  // asks for or the player's cap allows (or a held game's slow redraws)
  // skips calls until it is due.
  const int fps = rt.clock().pacedFrameRate();
  double due = rt.held() ? 50 : fps < 55 ? 1000.0 / fps - 2 : 0;
  if (p.last != 0 && now - p.last < due) return true;
  // A tab in the background gets no calls: a long gap counts as a short frame.
  double elapsed = p.last == 0 ? 1000.0 / 60 : std::min(now - p.last, 100.0);
  p.last = now;
  return p.session->frame(std::int64_t(elapsed * 1000));
}

void frame() {
  Page& p = thePage();
  bool more = p.session->pacing() == app::Pacing::Unpaced ? scriptFrames(p) : playFrame(p);
  if (!p.started) {
    p.started = true;
    platform::web::page::started();
  }
  if (!more) finish(p);
}

}  // namespace

engine::Runtime* platform::web::runningGame() {
  Page& p = thePage();
  return p.session ? &p.session->runtime() : nullptr;
}

// The page's tests read the game as its scripts do: the value at a script
// path (`scene.name`, `store.Coin`, `view.paused`), as `print` shows it.
// It only reads.
extern "C" EMSCRIPTEN_KEEPALIVE const char* switchback_read(const char* text) {
  static std::string value;
  Page& p = thePage();
  if (!p.session) return "";
  scenario::Path path;
  std::string error;
  if (!scenario::parsePath(text, path, error)) {
    value = "not a path: " + error;
    return value.c_str();
  }
  scenario::Walk walk = scenario::Walker(p.session->runtime()).walk(path);
  value = walk.ok() ? walk.node->text() : "nothing: " + walk.failure();
  return value.c_str();
}

// The page is hidden (another tab, the phone locked) or shown again. The
// browser stops calling back at once, so the game holds now, as a desktop
// window's does on losing the focus, rather than at a next frame that only
// comes on the way back: silent, with its note on the screen. A script
// plays on its own clock and holds only when it says so.
extern "C" EMSCRIPTEN_KEEPALIVE void switchback_visibility(int hidden) {
  Page& p = thePage();
  if (!p.session || p.scenario || p.over) return;
  engine::Runtime& rt = p.session->runtime();
  engine::InputEvent e;
  e.type = hidden ? engine::InputEvent::Type::FocusLost : engine::InputEvent::Type::FocusGained;
  rt.inputBackend().inject(e);
  if (!hidden) return;
  if (!p.session->frame(0)) finish(p);
  std::printf("switchback: the page is hidden: the game %s\n", rt.held() ? "holds" : "goes on");
}

// The phone's back gesture (the browser's back button): the game's back key,
// as on a phone's own app, rather than leaving the page.
extern "C" EMSCRIPTEN_KEEPALIVE void switchback_back() {
  Page& p = thePage();
  if (!p.session || p.scenario || p.over) return;
  for (auto type : {engine::InputEvent::Type::KeyDown, engine::InputEvent::Type::KeyUp}) {
    engine::InputEvent e;
    e.type = type;
    e.key = "AC Back";
    p.session->runtime().inputBackend().inject(e);
  }
}

int main(int argc, char** argv) {
  // The desktop's choice of drivers names none a browser has.
  setenv("SDL_VIDEODRIVER", "emscripten", 1);
  setenv("SDL_AUDIODRIVER", "emscripten", 1);
  setenv("SWITCHBACK_CONTENT", "/content", 1);
  Page& p = thePage();
  const std::vector<std::string> args = arguments(argc, argv, p.scenario);
  int exitCode = 0;
  p.session = app::Session::start(args, "/switchback", platform::web::webPlatform(), exitCode);
  if (!p.session) {
    platform::web::page::ended(p.scenario, exitCode);
    return exitCode;
  }
  // Every committed change goes on to the browser's storage at once.
  if (auto* sqlite = dynamic_cast<engine::SqliteStore*>(&p.session->runtime().store()))
    if (platform::web::page::storeKept()) sqlite->onCommit(platform::web::page::keepStore);
  emscripten_set_main_loop(frame, 0, false);
  return 0;
}
