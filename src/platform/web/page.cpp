#include "platform/web/page.h"

#include <emscripten.h>

namespace platform::web::page {

bool storeKept() {
  return EM_ASM_INT({ return Module.switchbackStore == 'kept' ? 1 : 0; }) != 0;
}

void keepStore() {
  EM_ASM({
    if (Module.keepStore) Module.keepStore();
  });
}

void started() {
  EM_ASM({
    performance.mark('switchback-first-frame');
    if (Module.gameStarted) Module.gameStarted();
  });
}

void notice(const std::string& text) {
  EM_ASM(
      {
        if (Module.notice) Module.notice(UTF8ToString($0));
      },
      text.c_str());
}

void ended(bool scenario, int exitCode) {
  // A script's run is over once what it saved is kept, so that the title a
  // test waits for also means the progress is there for the next page.
  EM_ASM(
      {
        const end = function() {
          if ($0) document.title = 'scenario exit ' + $1;
          if (Module.gameEnded) Module.gameEnded($0, $1);
        };
        if (Module.whenStoreKept)
          Module.whenStoreKept(end);
        else
          end();
      },
      scenario, exitCode);
}

void openLink(const std::string& url) {
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, url.c_str());
}

}  // namespace platform::web::page
