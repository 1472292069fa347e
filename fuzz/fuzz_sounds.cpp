// Coverage-guided fuzzing of the sound-recipe reader: any bytes either give
// recipes inside the synthesiser's budget, which then render, or placed
// errors; never a crash, a hang or an endless clip.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/recipe_reader.h"
#include "engine/audio/synth.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<engine::SceneError> errors;
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const engine::SoundRecipe& r : engine::readRecipeText(text, "fuzz.yaml", errors)) {
    if (!(r.length > 0 && r.length <= 120)) __builtin_trap();  // a clip with no sane end
    // A low rate keeps the fuzzer quick; the walk is the same at any rate.
    for (float s : engine::renderRecipe(r, 1000))
      if (!std::isfinite(s)) __builtin_trap();
  }
  return 0;
}
