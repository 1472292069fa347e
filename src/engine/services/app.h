#pragma once

#include <memory>
#include <string>

#include "engine/services/url_opener.h"

namespace engine {

// What the game asks of the device: quitting, screen sleep, opening links.
class App {
 public:
  static constexpr int kSleepNever = -1;

  App();
  void quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  int sleepTimeout() const { return sleepTimeout_; }
  void setSleepTimeout(int t) { sleepTimeout_ = t; }

  // Opens http and https links only; anything else is refused and logged.
  void openUrl(const std::string& url);
  const std::string& lastUrl() const { return lastUrl_; }
  void setUrlOpener(std::unique_ptr<UrlOpener> opener) { opener_ = std::move(opener); }

 private:
  bool quit_ = false;
  int sleepTimeout_ = 0;
  std::string lastUrl_;
  std::unique_ptr<UrlOpener> opener_;
};

}  // namespace engine
