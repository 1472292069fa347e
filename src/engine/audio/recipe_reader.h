#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/sound_recipe.h"
#include "engine/scene/scene_error.h"

namespace engine {

// The clips whose recipe was refused, each with where ("FILE:LINE"), so that
// a scene naming one can say why it is not there.
using RefusedRecipes = std::map<std::string, std::string, std::less<>>;

// Reads the clips' recipes from a YAML file: a map of clip names to
// recipes. Problems are placed at their file and line; a recipe with one is
// left out (and noted in `refused`), the others are kept.
std::vector<SoundRecipe> readRecipes(const std::filesystem::path& file,
                                     std::vector<SceneError>& errors,
                                     RefusedRecipes* refused = nullptr);
// The same over text already read, named `file` in the errors.
std::vector<SoundRecipe> readRecipeText(const std::string& text, const std::string& file,
                                        std::vector<SceneError>& errors,
                                        RefusedRecipes* refused = nullptr);
// Every *.yaml file of a folder, in name order, within the game's total.
std::vector<SoundRecipe> readRecipeFolder(const std::filesystem::path& folder,
                                          std::vector<SceneError>& errors,
                                          RefusedRecipes* refused = nullptr);

// A note name ("A4", "F#3", "Bb2") as a frequency; 0 when it is not one.
float noteFrequency(const std::string& name);

}  // namespace engine
