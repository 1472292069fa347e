/*
 * Checks a URL and hands it to xdg-open as a child process; true means only that the child
 * started, not that a page opened.
 */
#include "platform/desktop/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>
#include <vector>

extern char** environ;

namespace platform {

bool DesktopUrlOpener::open(const std::string& url) {
  if (!engine::isOpenableUrl(url)) return false;
  std::string program = "xdg-open";
  std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
    return false;
  // Reaps the child, which would otherwise stay a zombie after it exits.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace platform
