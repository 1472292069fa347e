#pragma once

#include <string>

namespace engine {

// Hands a web address to whatever opens links on this machine.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual bool open(const std::string& url) = 0;
};

// Only plain http and https addresses with no control characters leave the game.
bool isOpenableUrl(const std::string& url);

// Opens nothing: for runs that must not start a browser (scenario scripts);
// the address is still kept and logged by the app.
class NoUrlOpener : public UrlOpener {
 public:
  bool open(const std::string&) override { return true; }
};

}  // namespace engine
