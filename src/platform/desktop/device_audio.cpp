#include "platform/desktop/device_audio.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace platform {

namespace {

// Asks for floats at 48 kHz in stereo; SDL converts where the card differs.
SDL_AudioDeviceID openDevice(SDL_AudioSpec& got, void* self,
                             void (*callback)(void*, std::uint8_t*, int)) {
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = callback;
  want.userdata = self;
  return SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
}

// Whether the kernel lists a sound card. With none, the ALSA library only
// prints a screenful of complaints on its way to failing.
bool soundCardsListed() {
  std::ifstream cards("/proc/asound/cards");
  std::stringstream text;
  text << cards.rdbuf();
  return cards && text.str().find("no soundcards") == std::string::npos && !text.str().empty();
}

}  // namespace

std::unique_ptr<DeviceAudio> DeviceAudio::open(const std::vector<engine::SoundRecipe>& recipes,
                                               bool onThread) {
  std::unique_ptr<DeviceAudio> audio(new DeviceAudio());
  SDL_AudioSpec got{};
  SDL_AudioDeviceID device = 0;
  std::string why;
  const char* asked = SDL_getenv("SDL_AUDIODRIVER");
  if ((!asked || !*asked) && !soundCardsListed())
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio");  // a sound server may still have one
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    audio->subsystem_ = true;
    device = openDevice(got, audio.get(), &DeviceAudio::callback);
    if (!device) why = SDL_GetError();
  } else {
    why = SDL_GetError();
  }
  if (!device) {
    // No card (or no sound server): the game still runs, silent, on the
    // dummy driver, which consumes the mix in real time like a card would.
    SDL_AudioQuit();
    if (SDL_AudioInit("dummy") == 0) device = openDevice(got, audio.get(), &DeviceAudio::callback);
    if (!device) {
      engine::Log::get().warning(std::string("sound: no audio device at all (") + SDL_GetError() +
                                 "); the game is silent");
      return nullptr;  // its destructor quits what was started
    }
    engine::Log::get().info("sound: no sound card (" + why + "); playing to the dummy driver");
  }
  audio->device_ = device;
  audio->channels_ = got.channels;
  audio->rate_ = got.freq;
  audio->driver_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
  // Rendering every clip takes longer than the game needs to draw its first
  // frame: it happens beside the game (on a thread, or a few clips a frame),
  // which hears nothing until it is done.
  if (onThread) {
    audio->preparing_ = std::thread(&DeviceAudio::prepare, audio.get(), recipes);
  } else {
    audio->toRender_ = recipes;
    audio->clips_ = std::make_unique<engine::ClipBank>(audio->rate_);
  }
  SDL_PauseAudioDevice(device, 0);
  return audio;
}

void DeviceAudio::prepare(std::vector<engine::SoundRecipe> recipes) {
  clips_ = std::make_unique<engine::ClipBank>(rate_);
  for (const auto& r : recipes) {
    if (stopping_.load(std::memory_order_relaxed)) return;
    clips_->add(r);
  }
  mixer_ = std::make_unique<engine::Mixer>(*clips_);
  sources_ = std::make_unique<engine::MixingAudio>(*clips_, *mixer_);
  ready_.store(true, std::memory_order_release);
}

void DeviceAudio::prepareSome() {
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + std::chrono::milliseconds(4);
  while (rendered_ < toRender_.size() && Clock::now() < until) clips_->add(toRender_[rendered_++]);
  if (rendered_ < toRender_.size()) return;
  toRender_.clear();
  mixer_ = std::make_unique<engine::Mixer>(*clips_);
  sources_ = std::make_unique<engine::MixingAudio>(*clips_, *mixer_);
  sources_->setHeld(held_);
  ready_.store(true, std::memory_order_release);
}

void DeviceAudio::waitUntilReady() {
  while (!ready() && !preparing_.joinable() && clips_) prepareSome();
  if (preparing_.joinable()) preparing_.join();
}

void DeviceAudio::update(const engine::World& world) {
  // Sources started before the clips were ready are picked up at the first
  // update after: the mix follows what is playing, not what was asked.
  if (!ready() && !preparing_.joinable()) prepareSome();
  if (!ready()) return;
  if (preparing_.joinable()) {
    preparing_.join();
    sources_->setHeld(held_);
  }
  sources_->update(world);
}

void DeviceAudio::setHeld(bool held) {
  held_ = held;
  if (ready()) sources_->setHeld(held);
}

DeviceAudio::~DeviceAudio() {
  stopping_.store(true, std::memory_order_relaxed);
  if (preparing_.joinable()) preparing_.join();
  // The card's thread stops before the mixer it reads goes.
  if (device_) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_AudioQuit();  // the dummy driver is started outside the subsystem count
}

void DeviceAudio::callback(void* self, std::uint8_t* stream, int bytes) {
  auto& audio = *static_cast<DeviceAudio*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  if (!audio.ready()) {
    std::fill(out, out + bytes / int(sizeof(float)), 0.0f);
    return;
  }
  int frames = bytes / int(sizeof(float)) / audio.channels_;
  audio.mixer_->render(out, frames, audio.channels_);
}

}  // namespace platform
