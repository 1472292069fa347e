#pragma once

#include <cmath>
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

  // The player's volume for every sound but the music, 0..1.
  float effectsVolume() const { return effectsVolume_; }
  void setEffectsVolume(float v) { effectsVolume_ = std::isnan(v) ? 1 : v < 0 ? 0 : v > 1 ? 1 : v; }

  int sleepTimeout() const { return sleepTimeout_; }
  void setSleepTimeout(int t) { sleepTimeout_ = t; }

  // Opens http and https links only; anything else is refused and logged.
  void openUrl(const std::string& url);
  const std::string& lastUrl() const { return lastUrl_; }
  void setUrlOpener(std::unique_ptr<UrlOpener> opener) { opener_ = std::move(opener); }

 private:
  bool quit_ = false;
  int sleepTimeout_ = 0;
  float effectsVolume_ = 1;
  std::string lastUrl_;
  std::unique_ptr<UrlOpener> opener_;
};

}  // namespace engine
