/*
 * Fits the engine to a browser page through the table of factories that webPlatform returns.
 * Nothing is made until an entry is called: the first opens the window and wraps it in a WebHost,
 * which then gives the runtime its renderer, input and sound.
 */
#include "platform/web/web_host.h"

#include "engine/runtime.h"
#include "engine/services/url_opener.h"
#include "platform/desktop/desktop_input.h"
#include "platform/desktop/device_audio.h"
#include "platform/gl/gl_renderer.h"
#include "platform/gl/text_cache.h"
#include "platform/physics/bullet_physics.h"
#include "platform/web/page.h"

namespace platform::web {

namespace {

// Links open in a new tab of the browser the game runs in.
class PageUrlOpener : public engine::UrlOpener {
 public:
  // True means only that the page was asked, as openLink reports nothing back; a refused address
  // never reaches the page.
  bool open(const std::string& url) override {
    if (!engine::isOpenableUrl(url)) return false;
    page::openLink(url);
    return true;
  }
};

std::unique_ptr<app::WindowHost> openWindow(const app::WindowRequest& request, std::string& error) {
  Window::Options o;
  o.width = request.width;
  o.height = request.height;
  o.vsync = true;  // the page's frame callback keeps time with the screen either way
  // On failure the caller gets null, and Window::open has the error string to fill.
  auto window = Window::open(o, error);
  if (!window) return nullptr;
  return std::make_unique<WebHost>(std::move(window));
}

}  // namespace

void WebHost::attach(engine::Runtime& rt) {
  rt.setScreenSize(window_->pixelSize());
  rt.setRenderer(std::make_unique<GlRenderer>(*window_, rt, false));
  rt.setInputBackend(std::make_unique<DesktopInput>(*window_, rt));
}

void WebHost::attachSound(engine::Runtime& rt, const std::vector<engine::SoundRecipe>& sounds) {
  rt.setAudio(DeviceAudio::open(sounds, false));
}

app::Platform webPlatform() {
  // Matched by position, so the order must follow the fields of app::Platform.
  return {openWindow,
          []() -> std::unique_ptr<engine::UrlOpener> { return std::make_unique<PageUrlOpener>(); },
          [](engine::World& world) -> std::unique_ptr<engine::PhysicsBackend> {
            return std::make_unique<BulletPhysics>(world);
          },
          missingFonts};
}

}  // namespace platform::web
