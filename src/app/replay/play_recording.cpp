/*
 * Runs a recording through the runtime and reports whether it ended the way it was recorded. The
 * constructor applies the header's start state before it moves the recording into the Player, then
 * wraps the runtime's input backend so that polls go through that Player.
 */
#include "app/replay/play_recording.h"

#include <cstdio>

#include "app/replay/player.h"
#include "app/replay/start_state.h"
#include "app/replay/summary.h"
#include "engine/runtime.h"

namespace replay {

Playback::Playback(std::string file, Recording recording, engine::Runtime& rt, bool windowed)
    : file_(std::move(file)), rt_(rt), windowed_(windowed) {
  replay::applyStart(rt, recording.header);
  player_ = std::make_unique<Player>(rt, std::move(recording), windowed);
  rt.setInputBackend(std::make_unique<PlaybackInput>(rt.takeInputBackend(), *player_));
}

Playback::~Playback() {
  rt_.setInputBackend(nullptr);  // it reads from the player, which ends here
}

// In a window this stays true to the end: the Player, built with quitAtEnd, quits the app after
// the last frame.
bool Playback::more() const {
  return windowed_ || !player_->done();
}

int Playback::finish() {
  const std::string summary = replay::summaryLine(rt_);
  std::printf("%s\n", summary.c_str());
  if (!player_->done()) {
    std::printf("%s: stopped at frame %zu of %zu\n", file_.c_str(), player_->played(),
                player_->frames());
    return 1;
  }
  if (summary != player_->recordedSummary()) {
    std::printf("%s: the recording ended otherwise: %s\n", file_.c_str(),
                player_->recordedSummary().c_str());
    return 1;
  }
  return 0;
}

}  // namespace replay
