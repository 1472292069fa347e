#pragma once

#include <filesystem>
#include <vector>

#include "engine/audio/sound_recipe.h"
#include "engine/scene/scene_error.h"

namespace engine {

// Reads the clips' recipes from a YAML file: a map of clip names to
// recipes. Problems are placed at their file and line; a recipe with one is
// left out, the others are kept.
std::vector<SoundRecipe> readRecipes(const std::filesystem::path& file,
                                     std::vector<SceneError>& errors);
// The same over text already read, named `file` in the errors.
std::vector<SoundRecipe> readRecipeText(const std::string& text, const std::string& file,
                                        std::vector<SceneError>& errors);
// Every *.yaml file of a folder, in name order.
std::vector<SoundRecipe> readRecipeFolder(const std::filesystem::path& folder,
                                          std::vector<SceneError>& errors);

// A note name ("A4", "F#3", "Bb2") as a frequency; 0 when it is not one.
float noteFrequency(const std::string& name);

}  // namespace engine
