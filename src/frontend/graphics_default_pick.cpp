/*
 * Picks a first picture quality by timing the menu. start() either leaves a stored choice alone,
 * settles at once where frames are not timed, or switches timing on; update() then gathers frame
 * costs until there are enough and passes their median to keep(), which stores and applies the
 * result. timing_ is true only between those two points, and onDisable() drops an unfinished run.
 */
#include "frontend/graphics_default_pick.h"

#include <algorithm>
#include <cstdio>

#include "engine/log.h"
#include "engine/runtime.h"
#include "state/graphics_settings.h"
#include "state/keys.h"

namespace game {

const engine::ClassInfo& GraphicsDefaultPick::staticClass() {
  using S = GraphicsDefaultPick;
  static const engine::ClassInfo info =
      engine::ClassBuilder<S, engine::Behaviour>("GraphicsDefaultPick")
          .field("skipFrames", &S::skipFrames)
          .field("timedFrames", &S::timedFrames)
          .build();
  return info;
}

void GraphicsDefaultPick::start() {
  engine::Runtime& rt = engine::Runtime::get();
  if (state::graphicsQualityChosen(rt.store())) return;
  if (!rt.frameTimingOffered()) {
    // The negative median stands for no measurement: keep() chooses its log line by the sign.
    keep(state::kUntimedQuality, -1);
    return;
  }
  // Timed at high quality, the scale the thresholds were measured at.
  rt.setRenderQuality(state::renderQualityOf(state::kHighQuality));
  rt.setFramesTimed(true);
  timing_ = true;
  costs_.reserve(std::size_t(std::max(timedFrames, 1)));
}

void GraphicsDefaultPick::update() {
  if (!timing_) return;
  // With skipFrames at 10, the first ten updates return here and the eleventh is the first whose
  // cost can count.
  engine::Runtime& rt = engine::Runtime::get();
  // Each update sees the frame before it: its cost is known by now.
  if (++seen_ <= skipFrames) return;
  // A negative cost is left out, so gathering can take more updates than timedFrames.
  if (rt.lastFrameCost() >= 0) costs_.push_back(rt.lastFrameCost());
  if (int(costs_.size()) < std::max(timedFrames, 1)) return;
  // nth_element puts in place just the middle value, entry 15 of 30, without sorting the rest. A
  // few very slow frames barely move a median, where they would pull an average up.
  auto middle = costs_.begin() + std::ptrdiff_t(costs_.size() / 2);
  std::nth_element(costs_.begin(), middle, costs_.end());
  // The costs are in microseconds: 8500 becomes 8.5 ms.
  const double medianMs = double(*middle) / 1000.0;
  keep(state::qualityForMenuFrame(medianMs), medianMs);
}

void GraphicsDefaultPick::onDisable() {
  // Gone before it has seen enough: the next menu times its own frames.
  if (timing_) engine::Runtime::get().setFramesTimed(false);
  timing_ = false;
  seen_ = 0;
  costs_.clear();
}

// Ends the timing, if any was running, before the pick is stored and applied; clearing timing_
// also makes later updates return at once.
void GraphicsDefaultPick::keep(std::int32_t quality, double medianMs) {
  engine::Runtime& rt = engine::Runtime::get();
  if (timing_) rt.setFramesTimed(false);
  timing_ = false;
  rt.store().setInt(state::keys::graphicsQuality, quality);
  char line[120];
  if (medianMs >= 0)
    std::snprintf(line, sizeof line, "graphics: chose %s quality from the menu's frames (%.1f ms)",
                  state::qualityName(quality), medianMs);
  else
    std::snprintf(line, sizeof line, "graphics: chose %s quality (frames are not timed here)",
                  state::qualityName(quality));
  engine::Log::get().info(line);
  state::applyGraphics(rt);
}

}  // namespace game
