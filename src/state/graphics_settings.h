#pragma once

#include <cstdint>

#include "engine/render_quality.h"

namespace engine {
class Store;
class Runtime;
}  // namespace engine

namespace state {

// The picture's qualities as stored.
inline constexpr std::int32_t kLowQuality = 0;
inline constexpr std::int32_t kMediumQuality = 1;
inline constexpr std::int32_t kHighQuality = 2;
// Where no frame can be timed (headless, scripts, replays) the quality is
// chosen without looking: high, the picture as it is drawn at its best.
inline constexpr std::int32_t kUntimedQuality = kHighQuality;

// Whether a quality has been stored (chosen by the player or by the menu's
// timing); one stored as a float, or not at all, has not.
bool graphicsQualityChosen(const engine::Store& store);
// The stored quality held within low..high, or kUntimedQuality when none is.
std::int32_t graphicsQualityOf(const engine::Store& store);
// The stored cap, 30 or 60: a value between is taken to the nearer of the
// two, one outside them to the nearer end, and none reads as 60.
std::int32_t frameRateCapOf(const engine::Store& store);

// What a quality asks of the renderer.
engine::RenderQuality renderQualityOf(std::int32_t quality);
// "low", "medium", "high".
const char* qualityName(std::int32_t quality);
// The quality for a machine whose menu took this long to make and draw a
// frame at high quality (the median of its first frames, in milliseconds):
// fast ones get high, middling ones medium, slow ones low.
std::int32_t qualityForMenuFrame(double medianMs);

// Hands the stored quality and frame-rate cap to the engine, with one log
// line saying what the picture now takes.
void applyGraphics(engine::Runtime& rt);

}  // namespace state
