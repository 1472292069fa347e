#pragma once

#include <vector>

#include "engine/audio/sound_recipe.h"

namespace engine {

// Renders a recipe into mono samples at `rate` Hz, peaking at most at full
// scale; a looping clip's end runs into its start without a click.
std::vector<float> renderRecipe(const SoundRecipe& recipe, int rate);

// What rendering a recipe costs, counted the way renderRecipe walks it: the
// notes it strikes, and the seconds of oscillator those notes run for inside
// the clip (the work is that times the rate).
struct RenderCost {
  double notes = 0;
  double noteSeconds = 0;
};
RenderCost renderCost(const SoundRecipe& recipe);

}  // namespace engine
