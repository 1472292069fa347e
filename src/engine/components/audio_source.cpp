/*
 * Tracks whether a sound is playing by the unscaled clock; no audio is produced here. play and
 * playOneShot record a start, and playing weighs the current time against the length from
 * playLength. Going live starts the source if playOnAwake is set, and deactivation stops it either
 * way.
 */
#include "engine/components/audio_source.h"

#include "engine/runtime.h"

namespace engine {

namespace {
std::int64_t realNow() {
  // Without a runtime the time is 0, so a source can still be started and asked.
  return Runtime::exists() ? Runtime::get().clock().unscaledTicks() : 0;
}
}  // namespace

const ClassInfo& AudioSource::staticClass() {
  static const ClassInfo info =
      ClassBuilder<AudioSource, Component>("AudioSource")
          .field("clip", &AudioSource::clip)
          .field("volume", &AudioSource::volume)
          .field("pitch", &AudioSource::pitch)
          .field("loop", &AudioSource::loop)
          .field("playOnAwake", &AudioSource::playOnAwake)
          .field("music", &AudioSource::music)
          .field("length", &AudioSource::length)
          .property("playing", {FieldKind::Bool},
                    [](const AudioSource& a) { return Value(a.playing()); })
          .property("plays", {FieldKind::Int},
                    [](const AudioSource& a) { return Value(a.plays()); })
          .build();
  return info;
}

void AudioSource::play() {
  // With no one-shot name, clipPlaying falls back to clip.
  oneShot_.clear();
  playback_.start(realNow());
}

void AudioSource::playOneShot(const std::string& clipName) {
  // play clears oneShot_, so the name has to be set after it.
  play();
  oneShot_ = clipName;
}

void AudioSource::stop() {
  playback_.stop();
}

float AudioSource::playLength() const {
  // The clip's own length where the game knows the clip; the scene's where
  // it does not (a source with no clip, or a scene without the game's sounds).
  if (Runtime::exists())
    if (std::optional<float> known = Runtime::get().clips().length(clipPlaying())) return *known;
  return length;
}

bool AudioSource::playing() const {
  return playback_.playingAt(realNow(), Clock::ticks(playLength()), loop);
}

void AudioSource::activated() {
  if (playOnAwake) play();
}

void AudioSource::deactivated() {
  stop();
}

}  // namespace engine
