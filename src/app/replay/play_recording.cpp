/*
 * Plays a recording on a prepared runtime, with or without a window, prints how the run ended and
 * returns 0 only if that matches the recorded ending.
 */
#include "app/replay/play_recording.h"

#include <cstdio>

#include "app/replay/player.h"
#include "app/replay/start_state.h"
#include "app/replay/summary.h"
#include "app/stop_signal.h"
#include "app/window_host.h"
#include "engine/runtime.h"

namespace replay {

int playRecording(const std::string& file, replay::Recording recording, engine::Runtime& rt,
                  app::WindowHost* window) {
  // Reads the header before the next line moves the recording into the player.
  replay::applyStart(rt, recording.header);
  replay::Player player(rt, std::move(recording), window != nullptr);
  rt.setInputBackend(std::make_unique<replay::PlaybackInput>(rt.takeInputBackend(), player));
  if (window)
    window->run(rt, app::stopFlag());
  else
    while (!player.done() && !app::stopRequested() && !rt.app().quitRequested()) rt.frame();
  const std::string summary = replay::summaryLine(rt);
  rt.setInputBackend(nullptr);  // it reads from the player, which ends here
  std::printf("%s\n", summary.c_str());
  // Checked before the summaries are compared: a run cut short has not reached the recorded
  // ending, so the comparison would say nothing about the replay.
  if (!player.done()) {
    std::printf("%s: stopped at frame %zu of %zu\n", file.c_str(), player.played(),
                player.frames());
    return 1;
  }
  if (summary != player.recordedSummary()) {
    std::printf("%s: the recording ended otherwise: %s\n", file.c_str(),
                player.recordedSummary().c_str());
    return 1;
  }
  return 0;
}

}  // namespace replay
