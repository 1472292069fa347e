#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/sound_recipe.h"

namespace engine {

// The game's clips, each rendered once from its recipe at the device's rate
// and never changed after, so the mixer may read them from its own thread.
// They are kept as 16-bit samples: half the memory of floats, and no clip
// needs more than a card plays.
class ClipBank {
 public:
  explicit ClipBank(int rate) : rate_(rate) {}
  // A second recipe of the same name replaces the first.
  void add(const SoundRecipe& recipe);
  // step: how far the clip moves on per sample of the device (0.5 for a
  // clip kept at half its rate).
  void add(const std::string& name, std::vector<float> samples, float step = 1);
  // The clip's number, or -1 when there is no clip of that name.
  int find(const std::string& name) const;
  const std::vector<std::int16_t>& samples(int clip) const { return clips_[clip]; }
  float step(int clip) const { return steps_[clip]; }
  int size() const { return int(clips_.size()); }
  int rate() const { return rate_; }

 private:
  int rate_;
  std::vector<std::vector<std::int16_t>> clips_;
  std::vector<float> steps_;
  std::unordered_map<std::string, int> names_;
};

}  // namespace engine
