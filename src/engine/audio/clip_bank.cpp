#include "engine/audio/clip_bank.h"

#include "engine/audio/synth.h"

namespace engine {

void ClipBank::add(const SoundRecipe& recipe) {
  add(recipe.name, renderRecipe(recipe, rate_));
}

void ClipBank::add(const std::string& name, std::vector<float> samples) {
  auto [it, added] = names_.try_emplace(name, int(clips_.size()));
  if (added) {
    clips_.push_back(std::move(samples));
  } else {
    clips_[it->second] = std::move(samples);
  }
}

int ClipBank::find(const std::string& name) const {
  auto it = names_.find(name);
  return it == names_.end() ? -1 : it->second;
}

}  // namespace engine
