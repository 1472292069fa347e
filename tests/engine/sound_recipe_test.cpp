/*
 * Checks the path from YAML sound recipes to rendered samples. The shipped content folder is read
 * and rendered, and the clip names used by its scenes are compared with the recipes that exist.
 * Small recipes built in code or text then pin down limiting, tempo arithmetic and error
 * placement. Readers append problems to an error list rather than stopping, so the tests inspect
 * recipes and errors side by side.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include <yaml-cpp/yaml.h>

#include "engine/audio/recipe_reader.h"
#include "engine/audio/synth.h"

namespace {

constexpr int kRate = 48000;

// An empty buffer gives 0, so a clip that renders nothing also fails the audibility check.
float peak(const std::vector<float>& s) {
  float p = 0;
  for (float x : s) p = std::max(p, std::abs(x));
  return p;
}

TEST(SoundRecipes, EveryShippedClipRendersItsLengthAudibleAndUnderFullScale) {
  std::vector<engine::SceneError> errors;
  auto recipes =
      engine::readRecipeFolder(std::filesystem::path(SWITCHBACK_CONTENT_DIR) / "sounds", errors);
  for (const auto& e : errors) ADD_FAILURE() << e.text();
  ASSERT_FALSE(recipes.empty());
  for (const auto& r : recipes) {
    auto samples = engine::renderRecipe(r, kRate);
    // The product is truncated to whole samples: 0.5 s at 48000 Hz is 24000.
    EXPECT_EQ(samples.size(), std::size_t(r.length * kRate)) << r.name;
    EXPECT_LE(peak(samples), 1.0f) << r.name;
    EXPECT_GT(peak(samples), 0.05f) << r.name << " is silent";
  }
}

// Every clip an audio source of a shipped scene names, with where it is named.
std::vector<std::pair<std::string, int>> clipsNamed(const std::filesystem::path& scene) {
  std::vector<std::pair<std::string, int>> out;
  // A std::function, because the lambda has to call itself by name to go down the tree.
  std::function<void(const YAML::Node&)> walk = [&](const YAML::Node& n) {
    if (n.IsMap()) {
      for (const auto& kv : n) {
        // Looking up a key in a scalar would throw in yaml-cpp, so anything but a map gets an
        // empty node, which fails the scalar test below.
        const YAML::Node clip = kv.second.IsMap() ? kv.second["clip"] : YAML::Node();
        if (kv.first.Scalar() == "AudioSource" && clip && clip.IsScalar())
          out.push_back({clip.Scalar(), clip.Mark().line + 1});
        walk(kv.second);
      }
    } else if (n.IsSequence()) {
      for (const auto& e : n) walk(e);
    }
  };
  walk(YAML::LoadFile(scene.string()));
  return out;
}

TEST(SoundRecipes, EveryClipTheScenesNameHasARecipe) {
  const std::filesystem::path content(SWITCHBACK_CONTENT_DIR);
  std::vector<engine::SceneError> errors;
  std::set<std::string> known;
  for (const auto& r : engine::readRecipeFolder(content / "sounds", errors)) known.insert(r.name);
  int named = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(content / "scenes")) {
    if (!file.is_regular_file()) continue;
    for (const auto& [clip, line] : clipsNamed(file.path())) {
      ++named;
      EXPECT_TRUE(known.count(clip))
          << file.path().filename().string() << ":" << line << ": " << clip << " has no recipe";
    }
  }
  // Without this, a walk that finds no clips would pass with nothing compared.
  EXPECT_GT(named, 0) << "the scenes' audio sources were not found";
}

TEST(SoundRecipes, LayersLouderThanFullScaleAreBroughtUnderIt) {
  engine::SoundRecipe r;
  r.length = 0.5f;
  engine::SoundVoice loud;
  loud.wave = engine::Wave::Square;
  loud.gain = 1;
  // Eight square waves at full gain could add up to 8.0, far over the 1.0 limit.
  r.voices.assign(8, loud);
  EXPECT_LE(peak(engine::renderRecipe(r, kRate)), 1.0f);
}

TEST(SoundRecipes, TempoCountsTimesInBeats) {
  std::vector<engine::SceneError> errors;
  auto r = engine::readRecipeText(
      "song:\n  tempo: 120\n  beats: 8\n  voices:\n    - {step: 1, pattern: [C4, -, \"C4 E4\"]}\n",
      "song.yaml", errors);
  ASSERT_TRUE(errors.empty()) << errors[0].text();
  ASSERT_EQ(r.size(), 1u);
  // At 120 beats a minute a beat lasts 0.5 s, so 8 beats make 4 s and a step of 1 makes 0.5 s.
  EXPECT_FLOAT_EQ(r[0].length, 4.0f);
  EXPECT_FLOAT_EQ(r[0].voices[0].step, 0.5f);
  // The third entry, "C4 E4", is a chord, so that step holds two frequencies; C4 is about 261.63
  // Hz.
  EXPECT_EQ(r[0].voices[0].steps[2].size(), 2u);
  EXPECT_NEAR(r[0].voices[0].steps[0][0], 261.63f, 0.01f);
}

TEST(SoundRecipes, AProblemIsPlacedAtItsLineAndKeepsTheOtherRecipes) {
  std::vector<engine::SceneError> errors;
  auto r = engine::readRecipeText(
      "good:\n  length: 1\n  voices: [{wave: sine}]\nbad:\n  length: 1\n"
      "  voices:\n    - {wave: hum}\n",
      "cues.yaml", errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, "cues.yaml");
  // Counting from 1, the "wave: hum" voice is on the seventh line of the text.
  EXPECT_EQ(errors[0].line, 7);
  EXPECT_NE(errors[0].message.find("wave"), std::string::npos);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].name, "good");
}

}  // namespace
