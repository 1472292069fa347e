#include "engine/services/url_opener.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <vector>

extern char** environ;

namespace engine {

bool isOpenableUrl(const std::string& url) {
  auto startsWith = [&](const char* p) { return url.rfind(p, 0) == 0; };
  std::size_t rest;
  if (startsWith("https://"))
    rest = 8;
  else if (startsWith("http://"))
    rest = 7;
  else
    return false;
  if (url.size() <= rest) return false;
  for (unsigned char c : url)
    if (std::iscntrl(c) || c == ' ') return false;
  return true;
}

bool DesktopUrlOpener::open(const std::string& url) {
  if (!isOpenableUrl(url)) return false;
  // Children of the opener are not ours to reap; let the system do it.
  signal(SIGCHLD, SIG_IGN);
  std::string program = "xdg-open";
  std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid;
  return posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
}

}  // namespace engine
