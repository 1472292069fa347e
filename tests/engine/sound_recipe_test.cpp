/*
 * Checks the sound recipes shipped with the game, then the reader and the synthesiser they pass
 * through. A text or a folder of YAML goes into readRecipeText or readRecipeFolder, which return
 * the usable recipes and add problems to an errors vector; renderRecipe then turns a recipe into
 * float samples. The first tests work on the real content folder, the later ones on small texts or
 * a temporary folder. The tests share no state, and those that read recipes start with an errors
 * vector of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <unistd.h>
#include <yaml-cpp/yaml.h>

#include "engine/audio/recipe_reader.h"
#include "engine/audio/synth.h"

namespace {

constexpr int kRate = 48000;

// Largest distance from zero, 0 for an empty clip. A NaN sample compares false in std::max and
// leaves p as it was, so finiteness has to be tested apart, as ARecipeAtEveryLimitRenders does.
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
  // An empty result would let the loop below pass without rendering anything.
  ASSERT_FALSE(recipes.empty());
  for (const auto& r : recipes) {
    auto samples = engine::renderRecipe(r, kRate);
    // The product is cut to a whole number of samples: 0.5 s at 48000 a second is 24000.
    EXPECT_EQ(samples.size(), std::size_t(r.length * kRate)) << r.name;
    EXPECT_LE(peak(samples), 1.0f) << r.name;
    EXPECT_GT(peak(samples), 0.05f) << r.name << " is silent";
  }
}

// Every clip an audio source of a shipped scene names, with where it is named.
std::vector<std::pair<std::string, int>> clipsNamed(const std::filesystem::path& scene) {
  std::vector<std::pair<std::string, int>> out;
  // A std::function, because the lambda has to call itself by name.
  std::function<void(const YAML::Node&)> walk = [&](const YAML::Node& n) {
    if (n.IsMap()) {
      for (const auto& kv : n) {
        // Indexing a scalar node throws in yaml-cpp, so the key is looked up in maps alone; the
        // default node used otherwise is null and fails IsScalar().
        const YAML::Node clip = kv.second.IsMap() ? kv.second["clip"] : YAML::Node();
        // clip itself is tested before IsScalar(), since a map without the key yields an invalid
        // node whose type cannot be asked. Marks count lines from 0, hence the + 1.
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
    // The iterator yields directories as well, which cannot be loaded as YAML.
    if (!file.is_regular_file()) continue;
    for (const auto& [clip, line] : clipsNamed(file.path())) {
      ++named;
      EXPECT_TRUE(known.count(clip))
          << file.path().filename().string() << ":" << line << ": " << clip << " has no recipe";
    }
  }
  // Without this count, scenes that spell their audio sources another way would leave nothing to
  // check and the test would still pass.
  EXPECT_GT(named, 0) << "the scenes' audio sources were not found";
}

TEST(SoundRecipes, LayersLouderThanFullScaleAreBroughtUnderIt) {
  engine::SoundRecipe r;
  r.length = 0.5f;
  engine::SoundVoice loud;
  loud.wave = engine::Wave::Square;
  loud.gain = 1;
  // Eight identical voices run in step, so their plain sum would be eight times one voice.
  r.voices.assign(8, loud);
  EXPECT_LE(peak(engine::renderRecipe(r, kRate)), 1.0f);
}

TEST(SoundRecipes, TempoCountsTimesInBeats) {
  std::vector<engine::SceneError> errors;
  // At 120 beats a minute a beat lasts 60 / 120 = 0.5 s, so 8 beats make 4 s and a step of 1 makes
  // 0.5 s. The third pattern entry names two notes at once.
  auto r = engine::readRecipeText(
      "song:\n  tempo: 120\n  beats: 8\n  voices:\n    - {step: 1, pattern: [C4, -, \"C4 E4\"]}\n",
      "song.yaml", errors);
  ASSERT_TRUE(errors.empty()) << errors[0].text();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_FLOAT_EQ(r[0].length, 4.0f);
  EXPECT_FLOAT_EQ(r[0].voices[0].step, 0.5f);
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
  EXPECT_EQ(errors[0].line, 7);
  EXPECT_NE(errors[0].message.find("wave"), std::string::npos);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].name, "good");
}

// Recipes that would crash, hang or flood the synthesiser are refused where
// they are read, at their line, with the others kept.
TEST(SoundRecipes, RecipesPastWhatTheSynthCanRenderAreRefusedAtTheirLine) {
  struct Case {
    const char* what;
    const char* recipe;  // the clip "bad", on line 4 onwards
    int line;
    const char* says;
  };
  // In the first case 60 / 1e-38 is 6e39, past float's largest of about 3.4e38, so the beat would
  // be infinite and 0 times it NaN. 4096 notes of 120 s come to 491520 s, and 6 pattern entries
  // repeated 4000 times to 24000 steps.
  const Case cases[] = {
      {"a length of 0 beats times an endless beat", "  tempo: 1.0e-38\n  beats: 0\n", 5, "tempo"},
      {"a length past the float range", "  length: 1.0e39\n", 5, "length"},
      {"a clip of 0 beats", "  tempo: 120\n  beats: 0\n", 5, "longer than 0 s"},
      {"a repeat past int's range", "  length: 1\n  voices: [{repeat: 1.0e12}]\n", 6, "repeat"},
      {"thousands of notes held the whole clip",
       "  length: 120\n  voices: [{repeat: 4096, every: 0}]\n", 5, "1200 s"},
      {"a pitch past hearing", "  length: 1\n  voices: [{freq: 1.0e30}]\n", 6, "freq"},
      {"a gain past any use", "  length: 1\n  voices: [{gain: 1.0e30}]\n", 6, "gain"},
      {"a time that turns endless in beats", "  tempo: 1\n  beats: 1\n  voices: [{at: 1000}]\n", 7,
       "at must come to at most"},
      {"too many pattern steps",
       "  length: 120\n  voices: [{step: 0.01, repeat: 4000, pattern: [-, -, -, -, -, -]}]\n", 5,
       "notes and steps"},
      {"a half rate that is not a yes or no", "  length: 1\n  halfRate: often\n", 6,
       "halfRate must be true or false"},
  };
  for (const Case& c : cases) {
    std::vector<engine::SceneError> errors;
    // A recipe without voices gets a plain sine one, so that the fault under test is the one error
    // reported.
    const std::string text =
        std::string("good:\n  length: 1\n  voices: [{wave: sine}]\nbad:\n") + c.recipe +
        (std::string(c.recipe).find("voices") == std::string::npos ? "  voices: [{wave: sine}]\n"
                                                                   : "");
    auto kept = engine::readRecipeText(text, "cues.yaml", errors);
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_EQ(errors[0].line, c.line) << c.what << ": " << errors[0].text();
    EXPECT_NE(errors[0].message.find(c.says), std::string::npos)
        << c.what << ": " << errors[0].text();
    ASSERT_EQ(kept.size(), 1u) << c.what;
    EXPECT_EQ(kept[0].name, "good");
  }
}

// What the limits still let through renders: every time, pitch and gain at
// its largest, so no count or index made from them overflows.
TEST(SoundRecipes, ARecipeAtEveryLimitRenders) {
  std::vector<engine::SceneError> errors;
  auto r = engine::readRecipeText(
      "edge:\n  tempo: 1000\n  beats: 2000\n  loop: true\n  gain: 16\n  voices:\n"
      "    - {freq: 20000, to: 20000, gain: 16, attack: 120, decay: 120, release: 120, hold: 120,"
      " at: 120, repeat: 9, every: 120, lowpass: 20000, highpass: 20000}\n"
      "    - {wave: noise, step: 120, pattern: [\"C8 C8\", x], repeat: 2}\n",
      "edge.yaml", errors);
  ASSERT_TRUE(errors.empty()) << errors[0].text();
  ASSERT_EQ(r.size(), 1u);
  // The low rate keeps 2000 beats of 0.06 s, or 120 s, down to 120000 samples.
  std::vector<float> samples = engine::renderRecipe(r[0], 1000);
  EXPECT_EQ(samples.size(), 120000u);
  for (float s : samples) ASSERT_TRUE(std::isfinite(s));
}

// The process id keeps test runs at the same time apart. The destructor also runs when an ASSERT
// leaves the test early, and remove_all deletes a link without following it.
struct SoundsFolder {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("switchback-sounds-" + std::to_string(::getpid()));
  SoundsFolder() { std::filesystem::create_directories(dir); }
  ~SoundsFolder() { std::filesystem::remove_all(dir); }
};

// Many names for one long clip (a few lines of YAML aliases) are as costly as
// that many clips: what is past the game's total is left out, in one line.
TEST(SoundRecipes, ClipsPastTheGamesTotalAreLeftOutInOneLine) {
  SoundsFolder f;
  std::string text = "long: &long\n  length: 120\n  voices: [{wave: sine}]\n";
  for (int i = 0; i < 300; ++i) text += "copy" + std::to_string(i) + ": *long\n";
  std::ofstream(f.dir / "aliases.yaml") << text;
  std::vector<engine::SceneError> errors;
  auto kept = engine::readRecipeFolder(f.dir, errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].line, 8) << errors[0].text();
  EXPECT_NE(errors[0].message.find("the 295 after it are left out"), std::string::npos)
      << errors[0].text();
  EXPECT_EQ(kept.size(), 5u);
}

// A sounds file is read no further than a sounds file can be: one that is a
// link to an endless device is refused, not read until memory runs out.
TEST(SoundRecipes, ASoundsFileIsReadNoFurtherThanItsCap) {
  SoundsFolder f;
  std::filesystem::create_symlink("/dev/zero", f.dir / "zero.yaml");
  std::vector<engine::SceneError> errors;
  auto kept = engine::readRecipeFolder(f.dir, errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].message.find("too large"), std::string::npos) << errors[0].text();
  EXPECT_TRUE(kept.empty());
}

}  // namespace
