#include "platform/desktop/desktop_host.h"

#include "engine/runtime.h"
#include "platform/desktop/desktop_input.h"
#include "platform/desktop/device_audio.h"
#include "platform/gl/gl_renderer.h"

namespace platform {

void DesktopHost::attach(engine::Runtime& rt) {
  rt.setScreenSize(window_->pixelSize());
  rt.setRenderer(std::make_unique<GlRenderer>(*window_, rt));
  rt.setInputBackend(std::make_unique<DesktopInput>(*window_, rt));
}

void DesktopHost::attachSound(engine::Runtime& rt, const std::vector<engine::SoundRecipe>& sounds) {
  // No sound card is no reason not to play: without one the game stays silent.
  rt.setAudio(DeviceAudio::open(sounds));
}

}  // namespace platform
