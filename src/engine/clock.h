#pragma once

#include <cstdint>

namespace engine {

// The game clock. Time is kept in integer microsecond ticks so that long runs
// and slow motion never drift; frame time is the scaled time of the last frame.
class Clock {
 public:
  static constexpr std::int64_t kTicksPerSecond = 1'000'000;
  static constexpr std::int64_t kFixedStepTicks = 20'000;  // physics step, game time
  static constexpr int kMaxFixedStepsPerFrame = 8;

  static double seconds(std::int64_t ticks) { return double(ticks) / kTicksPerSecond; }
  static std::int64_t ticks(double seconds);

  std::int64_t gameTicks() const { return gameTicks_; }
  double gameTime() const { return seconds(gameTicks_); }
  std::int64_t unscaledTicks() const { return unscaledTicks_; }
  double unscaledTime() const { return seconds(unscaledTicks_); }
  float deltaTime() const { return float(seconds(deltaTicks_)); }
  std::int64_t deltaTicks() const { return deltaTicks_; }
  float unscaledDeltaTime() const { return float(seconds(unscaledDeltaTicks_)); }
  std::uint64_t frameCount() const { return frameCount_; }

  float timeScale() const { return timeScale_; }
  // Shared by everything; the last writer wins. Negative values (and NaN)
  // read as 0, and anything above kMaxTimeScale as that, so that scaled time
  // never outruns its ticks.
  static constexpr float kMaxTimeScale = 100;
  void setTimeScale(float scale) {
    timeScale_ = scale > 0 ? (scale < kMaxTimeScale ? scale : kMaxTimeScale) : 0;
  }

  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  // The player's cap on the frame rate: a target of 0 or less, or one above
  // the cap, is paced at the cap.
  int frameRateCap() const { return frameRateCap_; }
  void setFrameRateCap(int fps) { frameRateCap_ = fps > 0 ? fps : 60; }
  int pacedFrameRate() const {
    return targetFrameRate_ > 0 && targetFrameRate_ < frameRateCap_ ? targetFrameRate_
                                                                    : frameRateCap_;
  }

  // Starts a frame that took realTicks of real time.
  void advance(std::int64_t realTicks);
  // How many fixed steps are due after this frame's advance.
  int takeFixedSteps();
  // How far game time has gone past the last fixed step, in steps (0..1).
  double fixedStepFraction() const { return double(fixedBacklog_) / double(kFixedStepTicks); }

 private:
  std::int64_t gameTicks_ = 0;
  std::int64_t unscaledTicks_ = 0;
  std::int64_t deltaTicks_ = 0;
  std::int64_t unscaledDeltaTicks_ = 0;
  double scaledRemainder_ = 0;  // sub-tick game time carried to the next frame
  std::int64_t fixedBacklog_ = 0;
  std::uint64_t frameCount_ = 0;
  float timeScale_ = 1;
  int targetFrameRate_ = -1;
  int frameRateCap_ = 60;
};

}  // namespace engine
