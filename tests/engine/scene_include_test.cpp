// A scene file that includes part files: merging, and the errors of each file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/check_scenes.h"
#include "engine/components/box_collider.h"
#include "engine/components/material.h"
#include "engine/components/mesh_renderer.h"
#include "engine/log.h"
#include "engine/scene/scene_file.h"
#include "engine/world.h"
#include "support/scene_test_classes.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::SceneError;
using engine::SceneFile;
using engine::World;

// The macro has to expand to a string literal, since it is joined to the next literal at compile
// time. The trailing slash lets tests append a bare file name, and lets shortText() leave just
// that name behind.
const std::string kScenes = SWITCHBACK_TEST_FIXTURES "/includes/scenes/";

// Puts each error on its own line with a trailing newline, so comparing the whole string also
// checks the number of errors and their order.
std::string allText(const std::vector<SceneError>& errors) {
  std::string out;
  for (const SceneError& e : errors) out += e.text() + "\n";
  return out;
}

// The errors without the folder of the scene file itself, which differs by checkout.
std::string shortText(const std::vector<SceneError>& errors) {
  std::string out = allText(errors);
  // Each pass erases one occurrence, so the text shrinks until find() returns npos. Part files are
  // reported as scenes/parts/..., without this prefix, and so keep their folder.
  for (std::size_t at; (at = out.find(kScenes)) != std::string::npos;)
    out.erase(at, kScenes.size());
  return out;
}

// Creates missing parent folders and replaces a file that already exists. The stream is a
// temporary, so it is flushed and closed at the end of the statement and the next line can load
// the file.
void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

class SceneIncludeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scenetest::registerClasses();
    // The log is shared by the whole process, so TearDown() has to point it back at stderr for the
    // tests that follow.
    engine::Log::get().toNowhere();
  }
  void TearDown() override {
    engine::Log::get().toStderr();
    // Stays empty for tests that use only the fixtures, so nothing is removed then. remove_all
    // deletes symbolic links themselves and not what they point to.
    if (!temp_.empty()) fs::remove_all(temp_);
  }

  // A content folder of the test's own, for links and sizes.
  fs::path temp() {
    // The folder is made on the first call and reused after that, so repeated temp() calls within
    // a test build paths under the same root.
    if (temp_.empty()) {
      std::string pattern = (fs::temp_directory_path() / "switchback-include-XXXXXX").string();
      // mkdtemp writes the generated name over the X's in place, which is why it needs a mutable
      // string.
      temp_ = mkdtemp(pattern.data());
    }
    return temp_;
  }

  // googletest builds a new fixture object for each test, so this list starts out empty every
  // time.
  std::vector<SceneError> errors;

 private:
  fs::path temp_;
};

TEST_F(SceneIncludeTest, MergesPartsDepthFirstBeforeTheScenesOwnObjects) {
  auto file = SceneFile::load(kScenes + "Yard.yaml", errors);
  ASSERT_TRUE(file) << allText(errors);
  EXPECT_EQ(file->name(), "Yard");
  World world;
  file->instantiate(world);

  std::vector<std::string> roots;
  for (std::uint32_t r : world.roots()) roots.push_back(world.objectAt(r).name());
  // prefabs.yaml's (included by yard.yaml), yard.yaml's, then the scene's.
  EXPECT_EQ(roots, (std::vector<std::string>{"Lamp", "Shed", "Gate", "Office"}));

  // A template from prefabs.yaml, used both in yard.yaml and in the scene.
  for (std::uint32_t r : world.roots()) {
    const GameObject& o = world.objectAt(r);
    // Office is the scene's own object and is left out of the check on what the template supplies.
    if (o.name() == "Office") continue;
    EXPECT_EQ(o.tag(), "Respawn") << o.name();
    EXPECT_EQ(o.component<engine::MeshRenderer>().mesh, "cylinder") << o.name();
  }
  // A reference from the scene into a part's object, and to a part's material.
  const GameObject& office = world.objectAt(world.roots().back());
  const auto& d = office.component<scenetest::TestDispatcher>();
  // ASSERT leaves the test when the reference is unresolved, so the dereference below is not
  // reached.
  ASSERT_TRUE(d.bay.tryGet());
  EXPECT_EQ(d.bay->object().name(), "Bay");
  ASSERT_TRUE(d.paint.tryGet());
  EXPECT_EQ(d.paint->name, "Brick");
}

TEST_F(SceneIncludeTest, ATemplateDefinedInTwoFilesNamesBothPlaces) {
  EXPECT_FALSE(SceneFile::load(kScenes + "DuplicateTemplate.yaml", errors));
  // The error sits at the scene's definition, because the part was merged first; the earlier place
  // is named in the message.
  EXPECT_EQ(shortText(errors),
            "DuplicateTemplate.yaml:3:3: template 'Post' is defined twice: here and at "
            "scenes/parts/prefabs.yaml:3:3\n");
}

TEST_F(SceneIncludeTest, MaterialsClipsAndControllersAreMergedByNameToo) {
  // The two Door controllers have different states, Shut here and Open in the scene, yet they
  // still clash: the name alone decides.
  write(temp() / "scenes/parts/a.yaml",
        "materials: [{name: Paint}]\n"
        "clips: {Wave: {tracks: [{rotation: [[0, [0, 0, 0]]]}]}}\n"
        "controllers: {Door: {states: {Shut: ~}}}\n");
  write(temp() / "scenes/S.yaml",
        "include: [parts/a.yaml]\n"
        "materials: [{name: Paint}]\n"
        "clips: {Wave: {tracks: [{rotation: [[0, [0, 0, 0]]]}]}}\n"
        "controllers: {Door: {states: {Open: ~}}}\n"
        "objects: []\n");
  EXPECT_FALSE(SceneFile::load(temp() / "scenes/S.yaml", errors));
  std::string s = (temp() / "scenes/S.yaml").string();
  EXPECT_EQ(allText(errors),
            s + ":2:20: material 'Paint' is defined twice: here and at scenes/parts/a.yaml:1:20\n" +
                s + ":3:9: clip 'Wave' is defined twice: here and at scenes/parts/a.yaml:2:9\n" +
                s + ":4:15: controller 'Door' is defined twice: here and at " +
                "scenes/parts/a.yaml:3:15\n");
}

TEST_F(SceneIncludeTest, ACycleNamesTheChain) {
  EXPECT_FALSE(SceneFile::load(kScenes + "Cycle.yaml", errors));
  // The error is placed at the include that closes the loop, in cycle_b.yaml, and the chain runs
  // from the scene to the first file that repeats.
  EXPECT_EQ(
      shortText(errors),
      "scenes/parts/cycle_b.yaml:2:5: include cycle: Cycle.yaml -> "
      "scenes/parts/cycle_a.yaml -> scenes/parts/cycle_b.yaml -> scenes/parts/cycle_a.yaml\n");
}

TEST_F(SceneIncludeTest, PathsOutOfTheContentFolderAreRefused) {
  EXPECT_FALSE(SceneFile::load(kScenes + "Escape.yaml", errors));
  std::string text = shortText(errors);
  EXPECT_NE(text.find("Escape.yaml:2:5: include '../../scenes/depot.yaml' leads out of the "
                      "content folder"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Escape.yaml:3:5: include '/etc/hostname': an absolute path is refused"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Escape.yaml:4:5: include 'parts/missing.yaml': no such file "
                      "(scenes/parts/missing.yaml)"),
            std::string::npos)
      << text;
  // One error per bad entry: a refused include does not stop the later ones from being checked.
  EXPECT_EQ(errors.size(), 3u) << text;
}

TEST_F(SceneIncludeTest, ALinkOutOfTheContentFolderIsRefused) {
  write(temp() / "outside/secret.yaml", "objects: [{name: Secret}]\n");
  write(temp() / "content/scenes/parts/inside.yaml", "objects: [{name: Inside}]\n");
  fs::create_symlink(temp() / "outside/secret.yaml", temp() / "content/scenes/parts/out.yaml");
  // A relative link target is resolved from the link's own folder, so this one stays inside the
  // content folder. The single error expected below shows that it is accepted.
  fs::create_symlink("inside.yaml", temp() / "content/scenes/parts/alias.yaml");
  write(temp() / "content/scenes/S.yaml",
        "include: [parts/out.yaml, parts/alias.yaml]\nobjects: []\n");
  auto file = SceneFile::load(temp() / "content/scenes/S.yaml", errors);
  EXPECT_FALSE(file);
  ASSERT_EQ(errors.size(), 1u) << allText(errors);
  EXPECT_EQ(errors[0].line, 1);
  EXPECT_EQ(errors[0].column, 11);
  EXPECT_NE(errors[0].message.find("'parts/out.yaml' is a link out of the content folder"),
            std::string::npos)
      << allText(errors);
}

TEST_F(SceneIncludeTest, AnErrorInAPartNamesThePartsFileAndLine) {
  EXPECT_FALSE(SceneFile::load(kScenes + "BrokenPart.yaml", errors));
  // One load reports the scene's error and both of the part's, so a faulty part does not hide the
  // others.
  EXPECT_EQ(shortText(errors),
            "BrokenPart.yaml:5:29: TestDispatcher.bay: object 'Booth' has no BoxCollider\n"
            "scenes/parts/broken.yaml:2:1: 'sky' belongs in the scene file, not in an included "
            "one (an included file may hold include, materials, clips, controllers, templates, "
            "objects)\n"
            "scenes/parts/broken.yaml:6:26: Light.intensity: expected a number, got 'dim'\n");
}

TEST_F(SceneIncludeTest, CheckFindsTheErrorsOfTheIncludedFiles) {
  std::ostringstream out, summary;
  EXPECT_EQ(app::checkSceneFiles({kScenes + "Yard.yaml"}, out, summary), 0);
  EXPECT_EQ(out.str(), "");
  // The stream was checked to be empty just before, so whatever it holds now comes from this call.
  EXPECT_EQ(app::checkSceneFiles({kScenes + "BrokenPart.yaml"}, out, summary), 1);
  EXPECT_NE(out.str().find("scenes/parts/broken.yaml:6:26: "), std::string::npos) << out.str();
}

TEST_F(SceneIncludeTest, AFileIsIncludedOnce) {
  write(temp() / "scenes/parts/lamp.yaml", "objects: [{name: Lamp}]\n");
  // The path is resolved from row.yaml's own folder, so it reaches the same lamp.yaml that the
  // scene lists. This is no cycle, but the second include is still an error, reported in row.yaml.
  write(temp() / "scenes/parts/row.yaml", "include: [lamp.yaml]\n");
  write(temp() / "scenes/S.yaml", "include: [parts/lamp.yaml, parts/row.yaml]\nobjects: []\n");
  EXPECT_FALSE(SceneFile::load(temp() / "scenes/S.yaml", errors));
  ASSERT_EQ(errors.size(), 1u) << allText(errors);
  EXPECT_EQ(errors[0].file, "scenes/parts/row.yaml");
  EXPECT_NE(errors[0].message.find("that file is included already, at " +
                                   (temp() / "scenes/S.yaml").string() + ":1:11"),
            std::string::npos)
      << allText(errors);
}

TEST_F(SceneIncludeTest, IncludesNestMoreThanEightDeepAreRefused) {
  // Builds a chain in which p1 to p8 each include the next and p9 is the leaf. The scene's include
  // of p1 is level 1, so p8's include of p9 is level 9 and is the one refused.
  for (int i = 1; i <= 9; ++i)
    write(temp() / "scenes/parts" / ("p" + std::to_string(i) + ".yaml"),
          i < 9 ? "include: [p" + std::to_string(i + 1) + ".yaml]\n" : "objects: [{name: Deep}]\n");
  write(temp() / "scenes/S.yaml", "include: [parts/p1.yaml]\nobjects: []\n");
  EXPECT_FALSE(SceneFile::load(temp() / "scenes/S.yaml", errors));
  ASSERT_EQ(errors.size(), 1u) << allText(errors);
  EXPECT_EQ(errors[0].file, "scenes/parts/p8.yaml");
  EXPECT_NE(errors[0].message.find("includes nested more than 8 deep"), std::string::npos)
      << allText(errors);

  // Eight deep is fine.
  errors.clear();
  // Turns p8 into the leaf, so the chain ends at level 8; p9.yaml stays on disk but is no longer
  // included.
  write(temp() / "scenes/parts/p8.yaml", "objects: [{name: Deep}]\n");
  EXPECT_TRUE(SceneFile::load(temp() / "scenes/S.yaml", errors)) << allText(errors);
}

TEST_F(SceneIncludeTest, TheScenesFilesTogetherAreCapped) {
  // Four files of 1.9 MiB of comments each: each under the cap of one file,
  // together past the scene's.
  std::string big(1900u << 10, '#');
  // Breaks the text into lines of under 1900 characters. The character after each newline is still
  // '#', so every line remains a comment.
  for (std::size_t i = 1900; i < big.size(); i += 1900) big[i] = '\n';
  std::string list;
  for (int i = 0; i < 5; ++i) {
    // The leading newline ends the last comment line; without it, "objects" would be part of that
    // comment.
    write(temp() / "scenes/parts" / ("big" + std::to_string(i) + ".yaml"), big + "\nobjects: []\n");
    list += std::string(i ? ", " : "") + "parts/big" + std::to_string(i) + ".yaml";
  }
  write(temp() / "scenes/S.yaml", "include: [" + list + "]\nobjects: []\n");
  EXPECT_FALSE(SceneFile::load(temp() / "scenes/S.yaml", errors));
  ASSERT_FALSE(errors.empty());
  // Each file is 1,945,600 bytes of comments plus 13 more. Four come to about 7.4 MiB and fit; the
  // fifth, big4, brings the total to about 9.3 MiB and is the one named.
  EXPECT_NE(allText(errors).find("parts/big4.yaml': scenes/parts/big4.yaml takes the scene's "
                                 "files past 8 MiB together"),
            std::string::npos)
      << allText(errors);
}

TEST_F(SceneIncludeTest, SceneTextWithoutAFileCannotInclude) {
  // Here "s.yaml" only labels the errors. The include is refused at its own position, column 11,
  // just after the opening bracket.
  EXPECT_FALSE(SceneFile::parse("include: [parts/a.yaml]\nobjects: []\n", "s.yaml", errors));
  ASSERT_EQ(errors.size(), 1u) << allText(errors);
  EXPECT_EQ(errors[0].text(),
            "s.yaml:1:11: include 'parts/a.yaml': only a scene read from its file can include "
            "others");
}

}  // namespace
