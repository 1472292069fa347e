#pragma once

#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/reflection.h"

namespace game {

// The menu's choice of the picture's quality on a player's first run: with
// none stored, it times the menu's first frames, drawn at high quality, and
// keeps the quality their median calls for. Where frames are not timed
// (headless, scripts, replays) it keeps the untimed default at once, so those
// runs come out the same each time. A stored quality is never changed here.
class GraphicsDefaultPick : public engine::Behaviour {
  ENGINE_COMPONENT(GraphicsDefaultPick)
 public:
  int skipFrames = 10;  // the scene's first frames, which build what it draws
  int timedFrames = 30;

  void start() override;
  void update() override;
  void onDisable() override;

 private:
  void keep(std::int32_t quality, double medianMs);
  bool timing_ = false;
  int seen_ = 0;
  std::vector<std::int64_t> costs_;
};

}  // namespace game
