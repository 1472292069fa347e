/*
 * Turns float samples, rendered from a recipe or handed in directly, into 16-bit clips whose
 * number, looked up by name, indexes both the samples and the steps.
 */
#include "engine/audio/clip_bank.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth.h"

namespace engine {

void ClipBank::add(const SoundRecipe& recipe) {
  if (recipe.halfRate && rate_ >= 2)
    add(recipe.name, renderRecipe(recipe, rate_ / 2), float(rate_ / 2) / float(rate_));
  else
    add(recipe.name, renderRecipe(recipe, rate_));
}

void ClipBank::add(const std::string& name, std::vector<float> samples, float step) {
  std::vector<std::int16_t> stored(samples.size());
  // Unclamped, 1.5 would become 49151, past 16 bits.
  for (std::size_t i = 0; i < samples.size(); ++i)
    stored[i] = std::int16_t(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  auto [it, added] = names_.try_emplace(name, int(clips_.size()));
  if (added) {
    clips_.push_back(std::move(stored));
    steps_.push_back(step);
  } else {
    // Replacing in place keeps the clip's number, so one found earlier now gives the new samples.
    clips_[it->second] = std::move(stored);
    steps_[std::size_t(it->second)] = step;
  }
}

int ClipBank::find(const std::string& name) const {
  auto it = names_.find(name);
  return it == names_.end() ? -1 : it->second;
}

}  // namespace engine
