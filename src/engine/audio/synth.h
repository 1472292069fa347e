#pragma once

#include <vector>

#include "engine/audio/sound_recipe.h"

namespace engine {

// Renders a recipe into mono samples at `rate` Hz, peaking at most at full
// scale; a looping clip's end runs into its start without a click.
std::vector<float> renderRecipe(const SoundRecipe& recipe, int rate);

}  // namespace engine
