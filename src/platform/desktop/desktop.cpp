/*
 * Supplies the app core with the functions it calls to get its desktop window, link opener and
 * physics. The factories stay private to this file and leave it only through desktopPlatform();
 * each hands ownership of what it makes to its caller.
 */
#include "platform/desktop/desktop.h"

#include "platform/desktop/desktop_host.h"
#include "platform/desktop/url_opener.h"
#include "platform/gl/text_cache.h"
#include "platform/physics/bullet_physics.h"

namespace platform {

namespace {

std::unique_ptr<app::WindowHost> openWindow(const app::WindowRequest& request, std::string& error) {
  Window::Options o;
  o.width = request.width;
  o.height = request.height;
  o.minWidth = app::WindowRequest::kMinWidth;
  o.minHeight = app::WindowRequest::kMinHeight;
  o.fullscreen = request.fullscreen;
  o.vsync = !request.scenario;  // a script's frames are drawn as fast as they are made
  auto window = Window::open(o, error);
  // Window::open writes into the caller's error string, so the null returned here comes with its
  // message.
  if (!window) return nullptr;
  return std::make_unique<DesktopHost>(std::move(window));
}

std::unique_ptr<engine::UrlOpener> urlOpener() {
  return std::make_unique<DesktopUrlOpener>();
}

std::unique_ptr<engine::PhysicsBackend> physics(engine::World& world) {
  return std::make_unique<BulletPhysics>(world);
}

}  // namespace

app::Platform desktopPlatform() {
  return {openWindow, urlOpener, physics, missingFonts};
}

}  // namespace platform
