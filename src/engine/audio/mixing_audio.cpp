/*
 * Compares each audio source in the world with what the mixer was last told about it, and sends a
 * play, stop or set when they differ. The memory is heard_: the first loop stamps the entry of
 * each source it meets with the current frame number, and the second drops the entries whose stamp
 * is older. Later commands reach a sound by the voice number it got when played.
 */
#include "engine/audio/mixing_audio.h"

#include "engine/components/audio_source.h"
#include "engine/runtime.h"
#include "engine/world.h"

namespace engine {

void MixingAudio::update(const World& world) {
  ++frame_;
  const float effects = Runtime::exists() ? Runtime::get().app().effectsVolume() : 1.0f;
  for (Component* c : world.componentsOf(AudioSource::staticClass())) {
    const auto& source = static_cast<const AudioSource&>(*c);
    const float volume = source.volume * (source.music ? 1.0f : effects);
    // Index and generation together, so a source with the same index but another generation gets
    // its own entry.
    std::uint64_t key = std::uint64_t(source.handleIndex()) << 32 | source.handleGeneration();
    auto [it, fresh] = heard_.try_emplace(key);
    Heard& h = it->second;
    h.frame = frame_;
    if (fresh) h.plays = 0;
    if (source.plays() != h.plays && source.started()) {
      h.plays = source.plays();
      h.voice = nextVoice_++;
      h.volume = volume;
      h.pitch = source.pitch;
      h.sounding = true;
      h.loop = source.loop;
      mixer_.play(h.voice, clips_.find(source.clipPlaying()), h.volume, h.pitch, source.loop);
      continue;
    }
    // A play counted while started() is false is marked as seen here, so it is not sounded late.
    h.plays = source.plays();
    if (!h.sounding) continue;
    if (!source.started()) {
      mixer_.stop(h.voice);
      h.sounding = false;
    } else if (volume != h.volume || source.pitch != h.pitch) {
      h.volume = volume;
      h.pitch = source.pitch;
      mixer_.set(h.voice, h.volume, h.pitch);
    }
  }
  // A source gone from the world (its object destroyed, its scene unloaded)
  // silences its loop; a one-shot rings out, so the tap that loads a scene
  // is still heard.
  for (auto it = heard_.begin(); it != heard_.end();) {
    if (it->second.frame == frame_) {
      ++it;
      continue;
    }
    if (it->second.sounding && it->second.loop) mixer_.stop(it->second.voice);
    it = heard_.erase(it);
  }
}

}  // namespace engine
