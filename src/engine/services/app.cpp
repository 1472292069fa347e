#include "engine/services/app.h"

#include "engine/log.h"

namespace engine {

// Links go nowhere until the platform gives the app its opener.
App::App() : opener_(std::make_unique<NoUrlOpener>()) {}

void App::openUrl(const std::string& url) {
  if (!isOpenableUrl(url)) {
    Log::get().warning("refused to open a link that is not http or https");
    return;
  }
  lastUrl_ = url;
  Log::get().info("open url: " + url);
  if (opener_ && !opener_->open(url)) Log::get().warning("could not start the link opener");
}

}  // namespace engine
