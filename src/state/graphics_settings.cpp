#include "state/graphics_settings.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/store/store.h"
#include "state/keys.h"

namespace state {

namespace {
// The menu's frame at high quality, in milliseconds, up to which a machine
// is fast enough for high, and for medium: a machine at these draws the
// busiest level (rain at night, headlamps on) at 60 frames a second at the
// quality chosen.
constexpr double kHighUpTo = 6.0, kMediumUpTo = 11.0;
}  // namespace

bool graphicsQualityChosen(const engine::Store& store) {
  return store.hasInt(keys::graphicsQuality);
}

std::int32_t graphicsQualityOf(const engine::Store& store) {
  if (!graphicsQualityChosen(store)) return kUntimedQuality;
  return std::clamp(store.getInt(keys::graphicsQuality), kLowQuality, kHighQuality);
}

std::int32_t frameRateCapOf(const engine::Store& store) {
  if (!store.hasInt(keys::frameRateCap)) return 60;
  return store.getInt(keys::frameRateCap) < 45 ? 30 : 60;
}

engine::RenderQuality renderQualityOf(std::int32_t quality) {
  switch (std::clamp(quality, kLowQuality, kHighQuality)) {
    case kLowQuality:
      return {0.5f, false, 0.35f, 0.65f};
    case kMediumQuality:
      return {0.75f, true, 0.6f, 0.85f};
    default:
      return {1.0f, true, 1.0f, 1.0f};
  }
}

const char* qualityName(std::int32_t quality) {
  switch (std::clamp(quality, kLowQuality, kHighQuality)) {
    case kLowQuality:
      return "low";
    case kMediumQuality:
      return "medium";
    default:
      return "high";
  }
}

std::int32_t qualityForMenuFrame(double medianMs) {
  if (medianMs <= kHighUpTo) return kHighQuality;
  if (medianMs <= kMediumUpTo) return kMediumQuality;
  return kLowQuality;
}

void applyGraphics(engine::Runtime& rt) {
  const std::int32_t quality = graphicsQualityOf(rt.store());
  const std::int32_t cap = frameRateCapOf(rt.store());
  rt.setRenderQuality(renderQualityOf(quality));
  rt.clock().setFrameRateCap(cap);
  engine::Log::get().info(std::string("graphics: ") + qualityName(quality) + " quality, up to " +
                          std::to_string(cap) + " frames a second");
}

}  // namespace state
