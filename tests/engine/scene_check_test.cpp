// The scene check refuses names that nothing defines (meshes, textures,
// sounds, clips, controllers, templates) and required references left empty.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/check_scenes.h"
#include "engine/log.h"
#include "engine/scene/nearest_name.h"
#include "engine/scene/scene_file.h"
#include "support/scene_test_classes.h"

namespace {

using engine::SceneAssets;
using engine::SceneError;
using engine::SceneFile;

// The macro must expand to a string literal, because it is joined to "/checks" by the compiler.
// kScenes is built from kContent, so it has to stay below it: globals in one source file are
// initialised in the order they are written.
const std::string kContent = SWITCHBACK_TEST_FIXTURES "/checks";
const std::string kScenes = kContent + "/scenes/";

// Joins the errors one to a line for failure messages. No errors give an empty string.
std::string allText(const std::vector<SceneError>& errors) {
  std::string out;
  for (const SceneError& e : errors) out += e.text() + "\n";
  return out;
}

// Reads the known names from the fixture content anew at each call. It uses EXPECT because ASSERT
// cannot return from a function that has a result, so the assets come back even when reading them
// gave errors; the test is marked failed by then.
SceneAssets fixtureAssets() {
  std::vector<SceneError> errors;
  SceneAssets assets = SceneAssets::ofContent(kContent, errors);
  EXPECT_TRUE(errors.empty()) << allText(errors);
  return assets;
}

// One expected error, with its exact place and its whole message. A scene with several mistakes
// has one row for each, as EmptyRequired.yaml has four.
struct Refusal {
  const char* scene;
  const char* file;  // where the error is: the scene itself when empty
  int line;
  int column;
  const char* message;
};

// Lets GoogleTest print a row as scene and line, such as "UnknownMesh.yaml:4", instead of its raw
// bytes.
std::ostream& operator<<(std::ostream& os, const Refusal& r) {
  return os << r.scene << ":" << r.line;
}

// The log is one object shared by the whole process, so TearDown has to send it back to stderr or
// later tests would run without their log output.
class SceneCheckRefuses : public ::testing::TestWithParam<Refusal> {
 protected:
  void SetUp() override {
    scenetest::registerClasses();
    engine::Log::get().toNowhere();
  }
  void TearDown() override { engine::Log::get().toStderr(); }
};

// Passes when at least one error matches the row in file, line, column and message. Other errors
// are allowed, because a scene may hold mistakes that belong to other rows.
TEST_P(SceneCheckRefuses, NamingTheFileTheLineAndTheNearestKnownName) {
  const Refusal& r = GetParam();
  std::vector<SceneError> errors;
  EXPECT_FALSE(SceneFile::load(kScenes + r.scene, errors, fixtureAssets()));
  // Looks at the first character of the string, so the field must be "" and not null when the
  // error is in the scene itself.
  std::string file = *r.file ? std::string(r.file) : kScenes + r.scene;
  bool found = false;
  for (const SceneError& e : errors)
    found |= e.file == file && e.line == r.line && e.column == r.column && e.message == r.message;
  EXPECT_TRUE(found) << "expected " << file << ":" << r.line << ":" << r.column << ": " << r.message
                     << "\ngot:\n"
                     << allText(errors);
}

// The messages are compared in full, so adding a mesh or a texture to the engine's lists means
// changing the rows that spell those lists out. 'stars' is unlike any known texture and gets no
// suggestion, while 'ashpalt' does. An ending such as (on 'Bar') or (in 'Guard') names the object
// concerned.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, SceneCheckRefuses,
    ::testing::Values(
        Refusal{"UnknownMesh.yaml", "", 4, 24,
                "Renderer.mesh: no mesh 'cylindre' (did you mean 'cylinder'?); the meshes are "
                "box, cylinder, sphere, capsule, cone, plane, ramp, road, generated"},
        Refusal{"UnknownTexture.yaml", "", 2, 26,
                "Material.texture: no texture 'stars'; the textures are sky-day, sky-night, "
                "ground, grass, mud, gravel, bus, burnt, asphalt, concrete, water, rock, brick, "
                "checker, wood, metal, glass, sky-overcast, sign-fuel"},
        Refusal{"UnknownTexture.yaml", "", 3, 51,
                "Material.texture: no texture 'ashpalt' (did you mean 'asphalt'?); the textures "
                "are sky-day, sky-night, ground, grass, mud, gravel, bus, burnt, asphalt, "
                "concrete, water, rock, brick, checker, wood, metal, glass, sky-overcast, "
                "sign-fuel"},
        Refusal{"UnknownSound.yaml", "", 4, 27,
                "AudioSource.clip: no sound 'hron' in the sound recipes (did you mean 'horn'?)"},
        Refusal{"UnknownClip.yaml", "", 6, 24,
                "Animator.clip: no clip 'Riase' in `clips` (did you mean 'Raise'?) (on 'Bar')"},
        Refusal{"UnknownController.yaml", "", 4, 35,
                "controller 'Barrier' state 'Up': no clip 'Rise' in `clips` (did you mean "
                "'Raise'?)"},
        Refusal{"UnknownController.yaml", "", 8, 30,
                "Animator.controller: no controller 'Barier' in `controllers` (did you mean "
                "'Barrier'?) (on 'Bar')"},
        Refusal{"UnknownController.yaml", "", 11, 46,
                "Animator.state: controller 'Barrier' has no state 'Dwn' (did you mean 'Down'?) "
                "(on 'Arm')"},
        Refusal{"UnknownTemplate.yaml", "", 3, 20,
                "unknown template 'Psot' (did you mean 'Post'?)"},
        Refusal{"EmptyRequired.yaml", "", 8, 36, "TestGatekeeper.openButton is required but empty"},
        Refusal{"EmptyRequired.yaml", "", 11, 7,
                "TestGatekeeper.barrier is required but empty: the scene does not give it"},
        Refusal{"EmptyRequired.yaml", "", 4, 33,
                "TestGatekeeper.barrier is required but empty (in 'Guard')"},
        Refusal{"EmptyRequired.yaml", "", 14, 5,
                "TestGatekeeper.openButton is required but empty: the scene does not give it "
                "(in 'Guard')"}));

// Borrows the parameterised fixture for its SetUp and TearDown alone. Tests written with TEST_F
// have no parameter, so they must not call GetParam.
class SceneCheckTest : public SceneCheckRefuses {};

TEST_F(SceneCheckTest, AcceptsASceneWhoseNamesAreAllKnown) {
  std::vector<SceneError> errors;
  EXPECT_TRUE(SceneFile::load(kScenes + "Valid.yaml", errors, fixtureAssets())) << allText(errors);
}

// The table above looks for its four EmptyRequired errors but would not notice a fifth; the count
// here catches a reference reported twice.
TEST_F(SceneCheckTest, EachEmptyRequiredReferenceIsReportedOnce) {
  std::vector<SceneError> errors;
  EXPECT_FALSE(SceneFile::load(kScenes + "EmptyRequired.yaml", errors));
  EXPECT_EQ(errors.size(), 4u) << allText(errors);
}

// Three states of knowledge are tried on one scene: no sound list at all, a list that is empty,
// and a list that lacks a clip whose recipe was refused.
TEST_F(SceneCheckTest, SoundsAreCheckedOnlyAgainstKnownRecipes) {
  std::vector<SceneError> errors;
  // Without the content's recipes, any clip may stand.
  EXPECT_TRUE(SceneFile::load(kScenes + "UnknownSound.yaml", errors)) << allText(errors);
  // Giving `sounds` a value, even an empty one, turns the check on: now the list is known and
  // 'hron' is not in it.
  SceneAssets none;
  none.sounds.emplace();
  EXPECT_FALSE(SceneFile::load(kScenes + "UnknownSound.yaml", errors, none));
  // A clip whose recipe was refused is not a typo: the error says where to look.
  errors.clear();
  // The key is the clip's name and the value is the place of its recipe, which the message repeats
  // word for word.
  none.refusedSounds["hron"] = "cues.yaml:7";
  EXPECT_FALSE(SceneFile::load(kScenes + "UnknownSound.yaml", errors, none));
  ASSERT_EQ(errors.size(), 1u) << allText(errors);
  EXPECT_EQ(errors[0].message,
            "AudioSource.clip: no sound 'hron': its recipe at cues.yaml:7 was refused");
}

// No assets are handed over here, so the recipes have to be found from the scene's path. Both
// calls write to the same stream; the comparison at the end therefore also requires that
// Valid.yaml printed nothing.
TEST_F(SceneCheckTest, CheckReadsTheSoundsOfTheScenesContentFolder) {
  std::ostringstream out, summary;
  EXPECT_EQ(app::checkSceneFiles({kScenes + "Valid.yaml"}, out, summary), 0) << out.str();
  EXPECT_EQ(app::checkSceneFiles({kScenes + "UnknownSound.yaml"}, out, summary), 1);
  EXPECT_EQ(out.str(), kScenes +
                           "UnknownSound.yaml:4:27: AudioSource.clip: no sound 'hron' in the "
                           "sound recipes (did you mean 'horn'?)\n");
}

// What the game cannot run without is an error of the check: a game's
// content folder without its sounds, and fonts the machine lacks.
TEST(SceneCheckContent, AGameFolderWithoutSoundsAndMissingFontsAreErrors) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test runs that happen at the same time out of each other's
  // folders.
  const fs::path game =
      fs::temp_directory_path() / ("switchback-nosounds-" + std::to_string(::getpid()));
  fs::create_directories(game / "scenes");
  // Writes three scenes, although only Loader is passed to the check and the summary counts one
  // file.
  for (const char* scene : {"Loader", "MainMenu", "Level"})
    std::ofstream(game / "scenes" / (std::string(scene) + ".yaml")) << "objects: []\n";
  std::ostringstream out, summary;
  // The list at the end holds font errors found beforehand. They are printed first and as given,
  // and they count: one font and one missing sounds folder make the 2 errors of the summary.
  EXPECT_EQ(app::checkSceneFiles({(game / "scenes" / "Loader.yaml").string()}, out, summary,
                                 {"the font /f.ttf is missing (a-package)"}),
            1);
  EXPECT_EQ(out.str(), "the font /f.ttf is missing (a-package)\n" + (game / "sounds").string() +
                           ": no sounds folder: the game's sounds are made from the recipes in "
                           "it\n");
  EXPECT_EQ(summary.str(), "1 file, 2 errors\n");
  // The checks above are EXPECTs, which do not leave the test when they fail, so the folder is
  // removed in that case too.
  fs::remove_all(game);
}

// An empty result means there is nothing to suggest. The accepted typos are two swapped letters, a
// difference in case and one wrong letter; the last must pick DoorOpenBtn over the similar
// DoorCloseBtn.
TEST(NearestName, SuggestsOnlyALikelyTypo) {
  using engine::scene::nearestName;
  const std::vector<std::string_view> known = {"box", "cylinder", "sphere", "DoorOpenBtn",
                                               "DoorCloseBtn"};
  EXPECT_EQ(nearestName("cylindre", known), "cylinder");
  EXPECT_EQ(nearestName("Box", known), "box");
  EXPECT_EQ(nearestName("DoorOpenBtm", known), "DoorOpenBtn");
  EXPECT_EQ(nearestName("bus-model", known), "");
  EXPECT_EQ(nearestName("", known), "");
  EXPECT_EQ(nearestName("box", known), "");  // a known name needs no suggestion
  EXPECT_EQ(nearestName(std::string(1000, 'x'), known), "");
}

}  // namespace
