/*
 * Tests how scene text becomes objects, in two stages: parse or load turns YAML into a SceneFile
 * or a list of placed errors, and instantiate then builds the file's objects in a World. The depot
 * scene shows what a good file builds, while tables of short texts cover the errors and the values
 * read. The last tests cover input that would grow or nest without bound, and the printed output
 * of the scene check. Component classes have to be registered before a text is parsed, so the
 * fixtures do it in SetUp and the plain tests that parse do it themselves.
 */
#include "engine/scene/scene_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/check_scenes.h"
#include "engine/behaviour.h"
#include "engine/components/box_collider.h"
#include "engine/components/button.h"
#include "engine/components/light.h"
#include "engine/components/material.h"
#include "engine/components/mesh_renderer.h"
#include "engine/components/slider.h"
#include "engine/components/text.h"
#include "engine/engine_classes.h"
#include "engine/log.h"
#include "engine/world.h"
#include "support/scene_test_classes.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::SceneError;
using engine::SceneFile;
using engine::Vec2;
using engine::Vec3;
using engine::World;

// Ends with a slash because file names are added to it directly.
const std::string kFixtures = SWITCHBACK_TEST_FIXTURES "/scenes/";

using scenetest::registerClasses;
using scenetest::TestClerk;
using scenetest::TestDispatcher;

// The object at a path of names from the roots; fails the test when missing.
GameObject& at(World& world, std::initializer_list<const char*> path) {
  // Null stands for "still above the roots": the first name is looked up among the world's roots
  // and each later one among the children of the object found before. The path must hold at least
  // one name, since `o` is dereferenced at the end.
  GameObject* o = nullptr;
  for (const char* name : path) {
    GameObject* next = nullptr;
    if (!o) {
      // The loop does not stop at a match, so of several roots with one name the last is taken.
      // The same holds for children below.
      for (std::uint32_t r : world.roots())
        if (world.objectAt(r).name() == name) next = &world.objectAt(r);
    } else {
      for (int i = 0; i < o->childCount(); ++i)
        if (o->child(i).name() == name) next = &o->child(i);
    }
    // GoogleTest reports an exception that leaves a test body as a failure of that test, so
    // callers need no check of their own.
    if (!next) throw std::runtime_error(std::string("no object ") + name);
    o = next;
  }
  return *o;
}

// For components the object is expected to have. Where a test asks whether one is absent, it uses
// getComponent and looks at the empty reference instead.
template <class T>
T& the(const GameObject& o) {
  return o.component<T>();
}

// Gives the errors in the order they were reported, one to a line, which lets some tests compare
// the whole list as a single string.
std::string allText(const std::vector<SceneError>& errors) {
  std::string out;
  for (const SceneError& e : errors) out += e.text() + "\n";
  return out;
}

// Silences the shared log for the length of a test and restores it afterwards, whether or not the
// test passed.
class SceneFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerClasses();
    engine::Log::get().toNowhere();
  }
  void TearDown() override { engine::Log::get().toStderr(); }

  // Returns null when the scene does not load. The EXPECT only records that failure, so each
  // caller has to ASSERT the result before using it.
  std::shared_ptr<const SceneFile> loadDepot() {
    auto file = SceneFile::load(kFixtures + "depot.yaml", errors);
    EXPECT_TRUE(file) << allText(errors);
    return file;
  }

  // Filled by loadDepot and by the tests that parse text themselves. GoogleTest makes a new
  // fixture object for each test, so it starts out empty.
  std::vector<SceneError> errors;
};

// The expected order is depth first: an object, then all that is below it, then its next sibling.
// So the Sign of L1 comes before L2.
TEST_F(SceneFileTest, BuildsObjectsInSceneOrderWithNamesTagsAndActivity) {
  auto file = loadDepot();
  ASSERT_TRUE(file);
  EXPECT_EQ(file->name(), "Depot");
  World world;
  file->instantiate(world);

  std::vector<std::string> order;
  world.forEachObject([&](GameObject& o) { order.push_back(o.name()); });
  EXPECT_EQ(order,
            (std::vector<std::string>{"Depot", "Stops", "L1", "Sign", "L2", "Sign", "Bench", "L3",
                                      "Sign", "Canvas", "Menu", "Start", "Help", "Volume"}));

  // Stops is switched off while L2 itself is on, which is why L2 reports itself active but not
  // active in the hierarchy. Canvas and Menu show the case where the whole line of parents is on.
  GameObject& stops = at(world, {"Stops"});
  ASSERT_EQ(stops.childCount(), 3);
  EXPECT_EQ(stops.child(2).name(), "L3");
  GameObject& l2 = stops.child(1);
  // A template's children come first, the instance's after them.
  ASSERT_EQ(l2.childCount(), 2);
  EXPECT_EQ(l2.child(0).name(), "Sign");
  EXPECT_EQ(l2.child(1).name(), "Bench");
  EXPECT_EQ(l2.parent(), stops.self());

  EXPECT_EQ(at(world, {"Depot"}).tag(), "GameController");
  // The tag of an object that is given none.
  EXPECT_EQ(at(world, {"Canvas"}).tag(), "Untagged");
  EXPECT_EQ(at(world, {"Stops", "L3"}).tag(), "Respawn");  // through two templates

  EXPECT_FALSE(stops.activeSelf());
  EXPECT_TRUE(l2.activeSelf());
  EXPECT_FALSE(l2.activeInHierarchy());
  EXPECT_TRUE(at(world, {"Canvas", "Menu"}).activeInHierarchy());
}

// L1, L2 and L3 are made from templates with growing differences: L1 shows the template's own
// values, L2 overrides some and adds a component, and L3 goes through a second template.
TEST_F(SceneFileTest, SetsPosesAndTemplateOverrides) {
  auto file = loadDepot();
  ASSERT_TRUE(file);
  World world;
  file->instantiate(world);

  GameObject& depot = at(world, {"Depot"});
  EXPECT_EQ(depot.localPosition(), (Vec3{1, 2, 3}));
  // Quaternions can be compared exactly here because the expected one is made from the same angles
  // by the same function.
  EXPECT_EQ(depot.localRotation(), engine::Quat::fromEulerDegrees({0, 90, 0}));

  GameObject& l1 = at(world, {"Stops", "L1"});
  GameObject& l2 = at(world, {"Stops", "L2"});
  GameObject& l3 = at(world, {"Stops", "L3"});
  EXPECT_EQ(l1.localPosition(), (Vec3{10, 0, 5}));
  EXPECT_EQ(l2.localPosition(), (Vec3{}));
  EXPECT_EQ(l3.localPosition(), (Vec3{100, 0, 0}));  // from FarStop
  EXPECT_EQ(l3.localRotation(), engine::Quat::fromEulerDegrees({0, 45, 0}));

  // Components merge field by field: L2 overrides size and keeps trigger.
  EXPECT_TRUE(the<engine::BoxCollider>(l2).trigger);
  EXPECT_EQ(the<engine::BoxCollider>(l2).size, (Vec3{4, 2, 4}));
  // L2 asked for a size of 4, 2, 4. That L1 still has 2, 2, 2 shows the override stayed with the
  // one instance and did not reach the template. The missing Light on L1 shows the same for an
  // added component.
  EXPECT_EQ(the<engine::BoxCollider>(l1).size, (Vec3{2, 2, 2}));
  EXPECT_EQ(the<engine::Light>(l2).intensity, 2);
  EXPECT_TRUE(l1.getComponent<engine::Light>().empty());
  EXPECT_EQ(the<TestDispatcher>(l1).route, "local");
  EXPECT_EQ(the<TestDispatcher>(l3).route, "express");
  // Template components come first, the instance's own after them.
  ASSERT_EQ(l2.components().size(), 3u);
  EXPECT_EQ(&l2.components()[2]->classInfo(), &engine::Light::staticClass());
}

// TestDispatcher keeps in seatsAtAwake the number of seats it saw when it awoke. Were the fields
// set after Awake, seats would be 42 but seatsAtAwake would not.
TEST_F(SceneFileTest, SetsFieldValuesBeforeAwake) {
  auto file = loadDepot();
  ASSERT_TRUE(file);
  World world;
  file->instantiate(world);

  TestDispatcher& d = the<TestDispatcher>(at(world, {"Depot"}));
  EXPECT_EQ(d.seats, 42);
  EXPECT_EQ(d.seatsAtAwake, 42);
  EXPECT_EQ(d.speed, 12.5f);
  EXPECT_TRUE(d.express);
  EXPECT_EQ(d.route, "7A");
  EXPECT_EQ(d.offset, (Vec2{1, 2}));
  EXPECT_EQ(d.stop, (Vec3{4, 5, 6}));
  EXPECT_EQ(d.livery, (Color{1, 0.5f, 0, 0.5f}));
  EXPECT_EQ(d.times.items(), (std::vector<int>{5, -3}));
  // Engine components take their values from the scene in the same way as the test's own class,
  // here on objects further down the tree.
  EXPECT_EQ(at(world, {"Canvas", "Volume"}).component<engine::Slider>().value(), 5);
  EXPECT_EQ(at(world, {"Stops", "L1", "Sign"}).component<engine::Text>().text, "Stop");
}

// Covers references from one object to others, by object and by component. Comparing addresses and
// handles proves that the reference leads to the very object in this world, not to one that merely
// looks alike.
TEST_F(SceneFileTest, ResolvesReferencesToTheRightObjectsAndComponents) {
  auto file = loadDepot();
  ASSERT_TRUE(file);
  World world;
  file->instantiate(world);

  GameObject& depot = at(world, {"Depot"});
  GameObject& l1 = at(world, {"Stops", "L1"});
  GameObject& l2 = at(world, {"Stops", "L2"});
  TestDispatcher& d = the<TestDispatcher>(depot);
  EXPECT_EQ(d.depot, depot.self());
  EXPECT_EQ(d.bay.tryGet(), &the<engine::BoxCollider>(l2));
  ASSERT_EQ(d.stops.size(), 3);
  EXPECT_EQ(d.stops[0], l1.self());
  EXPECT_EQ(d.stops[1], l2.self());
  // An empty entry in a list of references keeps its place, so the list has three items and not
  // two.
  EXPECT_TRUE(d.stops[2].empty());

  // Relative paths inside a template point into each instance.
  for (GameObject* stop : {&l1, &l2, &at(world, {"Stops", "L3"})}) {
    TestDispatcher& s = the<TestDispatcher>(*stop);
    EXPECT_EQ(s.bay.tryGet(), &the<engine::BoxCollider>(*stop)) << stop->name();
    EXPECT_EQ(s.depot, at(world, {"Stops"}).self()) << stop->name();
    ASSERT_EQ(s.stops.size(), 1) << stop->name();
    EXPECT_EQ(s.stops[0], stop->child(0).self()) << stop->name();
  }
}

// The renderer and the dispatcher both name Asphalt and must end up with the same Material object,
// so a change to it is seen through both. The sky is looked up by name in the same set.
TEST_F(SceneFileTest, BuildsMaterialsSkyAndAmbient) {
  auto file = loadDepot();
  ASSERT_TRUE(file);
  World world;
  file->instantiate(world);

  ASSERT_EQ(world.materials().size(), 2u);
  engine::Material* asphalt = world.findMaterial("Asphalt");
  ASSERT_TRUE(asphalt);
  EXPECT_EQ(asphalt->color, (Color{0.3f, 0.3f, 0.3f, 1}));
  EXPECT_EQ(asphalt->texture, "asphalt");
  EXPECT_EQ(asphalt->offset, (Vec2{0.5f, 0}));
  EXPECT_EQ(the<engine::MeshRenderer>(at(world, {"Depot"})).material.tryGet(), asphalt);
  EXPECT_EQ(the<TestDispatcher>(at(world, {"Depot"})).paint.tryGet(), asphalt);
  EXPECT_EQ(world.sky.tryGet(), world.findMaterial("NightSky"));
  EXPECT_EQ(world.ambient, (Color{0.1f, 0.2f, 0.3f, 1}));
}

// Presses the widgets and reads what the behaviours on Menu noted. Both classes have an Announce
// method, so the press of Help must reach the clerk and leave no entry with the dispatcher.
TEST_F(SceneFileTest, HandlersCallTheFirstBehaviourWithThatMethod) {
  auto file = loadDepot();
  ASSERT_TRUE(file);
  World world;
  file->instantiate(world);

  GameObject& menu = at(world, {"Canvas", "Menu"});
  TestDispatcher& dispatcher = the<TestDispatcher>(menu);
  TestClerk& clerk = the<TestClerk>(menu);
  EXPECT_TRUE(at(world, {"Canvas", "Start"}).component<engine::Button>().press());
  EXPECT_TRUE(at(world, {"Canvas", "Help"}).component<engine::Button>().press());
  EXPECT_TRUE(at(world, {"Canvas", "Volume"}).component<engine::Slider>().slide(7));
  // TestClerk comes first and has Announce; only TestDispatcher has Depart and SetVolume.
  EXPECT_EQ(clerk.calls, (std::vector<std::string>{"Announce help"}));
  // The 7 is the value the slider was moved to, passed on as the method's argument.
  EXPECT_EQ(dispatcher.calls, (std::vector<std::string>{"Depart", "SetVolume 7"}));
}

// One SceneFile can build more than once. The second build must give as many objects as the first,
// and its references must lead to the new objects, not to those that were cleared.
TEST_F(SceneFileTest, BuildsAgainAfterTheWorldIsCleared) {
  auto file = loadDepot();
  ASSERT_TRUE(file);
  World world;
  file->instantiate(world);
  std::size_t count = world.objectCount();
  world.clear();
  file->instantiate(world);
  EXPECT_EQ(world.objectCount(), count);
  TestDispatcher& d = the<TestDispatcher>(at(world, {"Depot"}));
  EXPECT_EQ(d.bay.tryGet(), &the<engine::BoxCollider>(at(world, {"Stops", "L2"})));
}

// Takes a scene known to be good and adds a single bad object, so the one error expected can only
// come from that object. The added line continues the `objects` list, which therefore has to be
// the last thing in depot.yaml.
TEST_F(SceneFileTest, OneErrorRejectsTheWholeScene) {
  std::ifstream in(kFixtures + "depot.yaml");
  std::stringstream text;
  text << in.rdbuf();
  std::string broken = text.str() + "  - {name: Late, components: {Light: {intensity: dim}}}\n";
  // The text ends with a newline, so the number of newlines is also the number of its last line,
  // where the error must be.
  int lastLine = static_cast<int>(std::count(broken.begin(), broken.end(), '\n'));

  World world;
  auto file = SceneFile::parse(broken, "depot.yaml", errors);
  EXPECT_FALSE(file);
  ASSERT_EQ(errors.size(), 1u) << allText(errors);
  EXPECT_EQ(errors[0].line, lastLine);
  EXPECT_EQ(world.objectCount(), 0u);
  EXPECT_TRUE(world.materials().empty());
}

// The name is cut from the path passed to parse, without its folders and its extension. The file
// need not exist, because the text is given directly.
TEST_F(SceneFileTest, NameDefaultsToTheFileStem) {
  auto file = SceneFile::parse("objects: []\n", "content/scenes/Hill_Climb.yaml", errors);
  ASSERT_TRUE(file) << allText(errors);
  EXPECT_EQ(file->name(), "Hill_Climb");
}

TEST_F(SceneFileTest, ReportsEveryErrorInOnePassInTextOrder) {
  const char* text =
      "weather: rain\n"
      "objects:\n"
      "  - name: A\n"
      "    components: {Light: {intensity: dim}, Engine: {}}\n"
      "  - {tag: Player}\n";
  auto file = SceneFile::parse(text, "many.yaml", errors);
  EXPECT_FALSE(file);
  EXPECT_EQ(allText(errors),
            "many.yaml:1:1: unknown top-level key 'weather' (expected scene, sky, ambient, "
            "include, materials, clips, controllers, templates, objects)\n"
            "many.yaml:4:37: Light.intensity: expected a number, got 'dim'\n"
            "many.yaml:4:43: unknown component class 'Engine'\n"
            "many.yaml:5:5: an object needs a `name`\n");
}

TEST_F(SceneFileTest, AComponentOfNoKnownClassIsReportedOnceAtItsCause) {
  // The reference to A's box comes first in the file; that A lacks it is
  // only because its class was misspelt, which is the one error.
  const char* text =
      "objects:\n"
      "  - {name: Menu, components: {TestDispatcher: {bay: A}}}\n"
      "  - {name: A, components: {BoxColider: {}}}\n";
  EXPECT_FALSE(SceneFile::parse(text, "once.yaml", errors));
  EXPECT_EQ(allText(errors),
            "once.yaml:3:28: unknown component class 'BoxColider' (did you mean 'BoxCollider'?)\n");
}

TEST(SceneErrorText, IsFileLineColumnMessage) {
  EXPECT_EQ((SceneError{"a.yaml", 3, 7, "bad"}.text()), "a.yaml:3:7: bad");
  EXPECT_EQ((SceneError{"a.yaml", 0, 0, "cannot open the file"}.text()),
            "a.yaml: cannot open the file");
}

// One faulty text with the place of its error. `fragment` need only be part of the message, and
// `label` also becomes the name of the test.
struct ErrorCase {
  const char* label;
  const char* text;
  int line;
  int column;
  const char* fragment;
};

// Without this GoogleTest would print a failing case as raw bytes.
std::ostream& operator<<(std::ostream& os, const ErrorCase& c) {
  return os << c.label;
}

// Each error with its source line and a caret under the column it names.
std::string pointed(const std::string& text, const std::vector<SceneError>& errors) {
  // Cuts the text into lines so that an error's line number, less one, is an index into them.
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  std::string out;
  for (const SceneError& e : errors) {
    out += e.text() + "\n";
    if (e.line >= 1 && e.line <= static_cast<int>(lines.size()) && e.column >= 1)
      out += "  " + lines[e.line - 1] + "\n  " + std::string(e.column - 1, ' ') + "^\n";
  }
  return out;
}

// Cases here are parsed and not built, so the fixture registers the classes and leaves the log
// alone.
class SceneFileErrors : public ::testing::TestWithParam<ErrorCase> {
 protected:
  void SetUp() override { registerClasses(); }
};

// One error at the right place with the right words is enough, whatever else was reported. When
// none fits, the failure shows all errors under their source lines, so a miscounted column in the
// table is easy to see.
TEST_P(SceneFileErrors, PointsAtTheOffendingNode) {
  const ErrorCase& c = GetParam();
  std::vector<SceneError> errors;
  auto file = SceneFile::parse(c.text, "case.yaml", errors);
  EXPECT_FALSE(file);
  ASSERT_FALSE(errors.empty());
  bool found = false;
  for (const SceneError& e : errors)
    found |= e.line == c.line && e.column == c.column &&
             e.message.find(c.fragment) != std::string::npos && e.file == "case.yaml";
  EXPECT_TRUE(found) << "expected " << c.line << ":" << c.column << ": ..." << c.fragment
                     << "...\ngot:\n"
                     << pointed(c.text, errors);
}

// Two objects to point at: A (with a Light and children X, X) and Menu (with a TestDispatcher).
#define TARGETS                            \
  "  - name: A\n"                          \
  "    components: {Light: {}}\n"          \
  "    children: [{name: X}, {name: X}]\n" \
  "  - {name: Menu, components: {TestDispatcher: {}}}\n"

const ErrorCase kErrorCases[] = {
    {"yaml syntax", "objects:\n  - {name: A\n", 3, 1, "YAML syntax error"},
    {"empty file", "", 1, 1, "`objects` missing"},
    {"stray comma at the top level", ",\n", 1, 1, "YAML syntax error"},
    {"objects missing", "scene: Level\n", 1, 1, "`objects` missing"},
    {"second document", "objects: []\n---\nobjects: []\n", 2, 1, "one YAML document"},
    {"unknown top-level key", "objects: []\nweather: rain\n", 2, 1,
     "unknown top-level key 'weather'"},
    {"unknown object key", "objects:\n  - name: A\n    colour: red\n", 3, 5,
     "unknown key 'colour' in an object"},
    {"missing name", "objects:\n  - tag: Player\n", 2, 5, "an object needs a `name`"},
    {"missing name in a template child", "templates:\n  T: {children: [{tag: X}]}\nobjects: []\n",
     2, 18, "needs a `name`"},
    {"name with a slash", "objects:\n  - name: A/B\n", 2, 11, "cannot contain '/'"},
    {"unknown component class", "objects:\n  - {name: A, components: {Engine: {}}}\n", 2, 28,
     "unknown component class 'Engine'"},
    {"class that cannot be placed", "objects:\n  - {name: A, components: {Material: {}}}\n", 2, 28,
     "cannot be placed"},
    {"component given twice",
     "objects:\n  - name: A\n    components:\n      Light: {}\n      Light: {}\n", 5, 7,
     "component 'Light' given twice"},
    {"unknown field", "objects:\n  - {name: A, components: {Light: {glow: 2}}}\n", 2, 36,
     "unknown field 'glow' in class Light"},
    {"misspelt class", "objects:\n  - {name: A, components: {Ligth: {}}}\n", 2, 28,
     "unknown component class 'Ligth' (did you mean 'Light'?)"},
    {"misspelt field", "objects:\n  - {name: A, components: {Light: {intensty: 2}}}\n", 2, 36,
     "unknown field 'intensty' in class Light (did you mean 'intensity'?)"},
    {"read-only property", "objects:\n  - {name: A, components: {Renderer: {color: [1, 1, 1]}}}\n",
     2, 39, "Renderer.color is read-only"},
    {"wrong type: number", "objects:\n  - {name: A, components: {Light: {intensity: dim}}}\n", 2,
     47, "Light.intensity: expected a number, got 'dim'"},
    {"wrong type: quoted number",
     "objects:\n  - {name: A, components: {Light: {intensity: \"2\"}}}\n", 2, 47,
     "expected a number"},
    {"wrong type: boolean", "objects:\n  - {name: A, active: yes}\n", 2, 23,
     "active: expected a boolean"},
    {"wrong type: vector length",
     "objects:\n  - {name: A, components: {BoxCollider: {size: [1, 2]}}}\n", 2, 48,
     "expected a 3D vector [x, y, z], got a list of 2"},
    {"wrong type: vector element", "objects:\n  - {name: A, position: [0, up, 0]}\n", 2, 29,
     "position[1]: expected a number"},
    {"wrong type: colour", "ambient: [1, 1]\nobjects: []\n", 1, 10, "expected a colour"},
    {"wrong type: string", "objects:\n  - {name: A, components: {Text: {text: [a]}}}\n", 2, 41,
     "Text.text: expected a string, got a list"},
    {"wrong type: list element",
     "objects:\n" TARGETS "  - {name: B, components: {TestDispatcher: {stops: [A, [Menu]]}}}\n", 6,
     56, "TestDispatcher.stops[1]: expected an object reference"},
    {"integer out of range",
     "objects:\n  - {name: A, components: {Rigidbody: {constraints: 3000000000}}}\n", 2, 53,
     "out of range"},
    {"integer far out of range",
     "objects:\n  - {name: A, components: {Rigidbody: {constraints: -99999999999999999999999}}}\n",
     2, 53, "out of range"},
    {"integer given a fraction",
     "objects:\n  - {name: A, components: {Rigidbody: {constraints: 1.5}}}\n", 2, 53,
     "expected an integer"},
    {"not a finite number", "objects:\n  - {name: A, components: {Light: {intensity: .nan}}}\n", 2,
     47, "expected a finite number"},
    {"number too big for a float",
     "objects:\n  - {name: A, components: {Light: {intensity: 1e39}}}\n", 2, 47, "out of range"},
    {"text size no screen needs",
     "objects:\n  - {name: A, components: {Text: {text: Hi, size: 8000}}}\n", 2, 51,
     "Text.size: 8000 is out of its range, 1 to 400"},
    {"reference to no object at the root",
     "objects:\n  - {name: B, components: {TestDispatcher: {depot: Nowhere/X}}}\n", 2, 52,
     "no object 'Nowhere' at the scene root"},
    {"reference stops below an object",
     "objects:\n" TARGETS "  - {name: B, components: {TestDispatcher: {depot: A/Y/Z}}}\n", 6, 52,
     "no object 'Y' under 'A' (path 'A/Y/Z')"},
    {"ambiguous path",
     "objects:\n" TARGETS "  - {name: B, components: {TestDispatcher: {depot: A/X}}}\n", 6, 52,
     "ambiguous: two objects named 'X' under 'A'"},
    {"ambiguous root",
     "objects:\n  - {name: A}\n  - {name: A}\n  - {name: B, components: {TestDispatcher: {depot: "
     "A}}}\n",
     4, 52, "ambiguous: two objects named 'A' at the scene root"},
    {"relative path above the root",
     "objects:\n  - {name: B, components: {TestDispatcher: {depot: ../..}}}\n", 2, 52,
     "goes above the scene root"},
    {"empty step in a path",
     "objects:\n" TARGETS "  - {name: B, components: {TestDispatcher: {depot: A//X}}}\n", 6, 52,
     "empty name in path"},
    {"object without the referenced component",
     "objects:\n" TARGETS "  - {name: B, components: {TestDispatcher: {bay: A}}}\n", 6, 50,
     "object 'A' has no BoxCollider"},
    {"template reference names the instance",
     "templates:\n  T: {components: {TestDispatcher: {depot: ./Missing}}}\nobjects:\n  - {use: T, "
     "name: Inst}\n",
     2, 44, "no object 'Missing' under 'Inst' (path './Missing') (in 'Inst')"},
    {"unknown material", "objects:\n  - {name: A, components: {Renderer: {material: Chrome}}}\n", 2,
     49, "unknown material 'Chrome'"},
    {"unknown sky material", "sky: Nope\nobjects: []\n", 1, 6, "unknown material 'Nope'"},
    {"two materials with one name", "materials:\n  - {name: M}\n  - {name: M}\nobjects: []\n", 3,
     12, "two materials named 'M'"},
    {"unknown material field", "materials:\n  - {name: M, shine: 1}\nobjects: []\n", 2, 15,
     "unknown field 'shine' in class Material"},
    {"unknown template", "objects:\n  - {use: Ghost, name: A}\n", 2, 11,
     "unknown template 'Ghost'"},
    {"template uses itself", "templates:\n  Loop: {use: Loop}\nobjects: []\n", 2, 15,
     "template 'Loop' uses itself (Loop -> Loop)"},
    {"templates use each other",
     "templates:\n  A: {use: B}\n  B: {use: A}\nobjects:\n  - {use: A, name: X}\n", 3, 12,
     "template 'A' uses itself (A -> B -> A)"},
    {"template child uses its template",
     "templates:\n  T:\n    children: [{use: T, name: Again}]\nobjects: []\n", 3, 22,
     "template 'T' uses itself"},
    {"handler method no behaviour has",
     "objects:\n" TARGETS
     "  - {name: B, components: {Button: {onClick: {target: Menu, method: Fly}}}}\n",
     6, 69, "no behaviour on 'Menu' has a method 'Fly'"},
    {"handler to an object without behaviours",
     "objects:\n" TARGETS
     "  - {name: B, components: {Button: {onClick: {target: A, method: Depart}}}}\n",
     6, 66, "no behaviour on 'A' has a method 'Depart'"},
    {"handler missing its string argument",
     "objects:\n" TARGETS
     "  - {name: B, components: {Button: {onClick: {target: Menu, method: Announce}}}}\n",
     6, 46, "TestDispatcher.Announce takes a string: give it `arg`"},
    {"handler given an argument it does not take",
     "objects:\n" TARGETS
     "  - {name: B, components: {Button: {onClick: {target: Menu, method: Depart, arg: x}}}}\n",
     6, 82, "TestDispatcher.Depart takes no argument; remove `arg`"},
    {"handler given an argument besides the widget's value",
     "objects:\n" TARGETS
     "  - {name: B, components: {Slider: {onChange: {target: Menu, method: SetVolume, arg: x}}}}\n",
     6, 86, "takes the widget's value; remove `arg`"},
    {"handler target missing",
     "objects:\n  - {name: B, components: {Button: {onClick: {method: Go}}}}\n", 2, 46,
     "a handler needs `target`"},
    {"handler with an unknown key",
     "objects:\n" TARGETS
     "  - {name: B, components: {Button: {onClick: {target: Menu, method: Depart, when: now}}}}\n",
     6, 77, "unknown key 'when' in a handler"},
    {"handler target not found",
     "objects:\n  - {name: B, components: {Button: {onClick: {target: Gone, method: Go}}}}\n", 2,
     55, "no object 'Gone' at the scene root"},
    {"children not a list", "objects:\n  - {name: A, children: {name: B}}\n", 2, 25,
     "children: expected a list of objects"},
};

// Test names may hold only letters, digits and underscores, so each other character of the label
// becomes an underscore: "wrong type: number" gives wrong_type__number. Labels must still differ
// after that, because GoogleTest refuses two tests of one name.
INSTANTIATE_TEST_SUITE_P(SceneFile, SceneFileErrors, ::testing::ValuesIn(kErrorCases),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) {
                           std::string name;
                           // The cast matters because isalnum is undefined for negative values,
                           // which a plain char can have.
                           for (const char* p = info.param.label; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

// `written` is YAML source, quotes and tags included, and `expected` is the value the field must
// hold once the scene is built.
struct ValueCase {
  const char* component;
  const char* field;
  const char* written;
  engine::Value expected;
};

// Shows a case the way it would stand in a scene, such as "Light.intensity: .5".
std::ostream& operator<<(std::ostream& os, const ValueCase& c) {
  return os << c.component << "." << c.field << ": " << c.written;
}

class SceneFileValues : public ::testing::TestWithParam<ValueCase> {
 protected:
  void SetUp() override { registerClasses(); }
};

// Goes the whole way from text to component: it reads the field back through the class's own
// description instead of through a C++ member, so one test body serves all classes and field
// types.
TEST_P(SceneFileValues, ReadsTheWrittenFormToItsValue) {
  const ValueCase& c = GetParam();
  // For Light, intensity and .5 the component line becomes "components: {Light: {intensity: .5}}".
  // The value stands inside braces, so a comma or a brace in it would need quotes.
  std::string text = std::string("objects:\n  - name: A\n    components: {") + c.component + ": {" +
                     c.field + ": " + c.written + "}}\n";
  std::vector<SceneError> errors;
  auto file = SceneFile::parse(text, "value.yaml", errors);
  ASSERT_TRUE(file) << allText(errors);
  World world;
  file->instantiate(world);
  // The lookup is dereferenced without a check because the parse above succeeded, and an unknown
  // class would have made it fail.
  const engine::ClassInfo& type = *engine::ClassRegistry::get().find(c.component);
  engine::Component* component = world.objectAt(world.roots()[0]).findComponent(type);
  ASSERT_TRUE(component);
  // Compares the two values in their text form, so a mismatch is also printed in readable form.
  EXPECT_EQ(toText(type.field(c.field)->get(component)), toText(c.expected));
}

// Covers the forms that are easy to misread. Both ends of the 32-bit range are accepted, and the
// lowest is written as a subtraction because 2147483648 does not fit an int literal. The field's
// type decides the reading: 12 and true become strings in string fields. A colour of three numbers
// gets an alpha of 1, and both ~ and an empty string leave a reference empty.
const ValueCase kValueCases[] = {
    {"Rigidbody", "constraints", "+7", engine::Value(7)},
    {"Rigidbody", "constraints", "-2147483648", engine::Value(std::int32_t{-2147483647 - 1})},
    {"Rigidbody", "constraints", "2147483647", engine::Value(2147483647)},
    {"Rigidbody", "constraints", "!!int 12", engine::Value(12)},
    {"Light", "intensity", ".5", engine::Value(0.5f)},
    {"Light", "intensity", "+1e2", engine::Value(100.0f)},
    {"Light", "intensity", "-0", engine::Value(-0.0f)},
    {"Light", "intensity", "3", engine::Value(3.0f)},
    {"Light", "enabled", "false", engine::Value(false)},
    {"Light", "enabled", "!!bool true", engine::Value(true)},
    {"Light", "color", "[0.5, 0.25, 0]", engine::Value(Color{0.5f, 0.25f, 0, 1})},
    {"Text", "text", "\"quoted: 12\"", engine::Value("quoted: 12")},
    {"Text", "text", "12", engine::Value("12")},
    {"Text", "text", "''", engine::Value("")},
    {"AudioSource", "clip", "true", engine::Value("true")},
    {"TestDispatcher", "depot", "~", engine::Value(engine::Handle{})},
    {"TestDispatcher", "depot", "\"\"", engine::Value(engine::Handle{})},
    {"TestDispatcher", "times", "[]", engine::Value(engine::Value::List{})},
    {"Button", "onClick", "~", engine::Value(engine::BindingValue{})},
};

// No naming function is given, so these tests are numbered by their position in the table.
INSTANTIATE_TEST_SUITE_P(SceneFile, SceneFileValues, ::testing::ValuesIn(kValueCases));

// The YAML reader would stop at a NUL and find an empty or cut-off scene.
TEST(SceneFileLimits, ANulByteIsPlacedWhereItIs) {
  registerClasses();
  for (const std::string& text : {std::string("\0objects: []\n", 13),
                                  std::string("objects:\n  - {name: A}\0\n  - {name: B}\n", 38)}) {
    std::vector<SceneError> errors;
    EXPECT_FALSE(SceneFile::parse(text, "nul.yaml", errors));
    ASSERT_EQ(errors.size(), 1u) << allText(errors);
    EXPECT_EQ(errors[0].message, "a NUL byte: a scene file is text");
    // A NUL as the first character marks the first of the two texts, with its error at 1:1.
    EXPECT_EQ(errors[0].line, text[0] == '\0' ? 1 : 2);
    EXPECT_EQ(errors[0].column, text[0] == '\0' ? 1 : 14);
  }
}

// Both texts nest far deeper than a scene needs, one in objects and one in bare brackets. Code
// that follows such nesting by recursion uses stack for each level, so the depth has to be refused
// with an ordinary error.
TEST(SceneFileLimits, DeepNestingIsAnErrorNotACrash) {
  registerClasses();
  std::string text = "objects:\n  - name: A\n";
  std::string indent = "    ";
  // Each round puts one object into the children of the one before, four columns further in, which
  // makes 150 levels below the root object.
  for (int i = 0; i < 150; ++i) {
    text += indent + "children:\n" + indent + "  - name: A\n";
    indent += "    ";
  }
  std::vector<SceneError> errors;
  EXPECT_FALSE(SceneFile::parse(text, "deep.yaml", errors));
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(allText(errors).find("nested"), std::string::npos) << allText(errors);

  errors.clear();
  // For the unclosed brackets the wording is left open; the test asks only for an error that has a
  // place in the file.
  EXPECT_FALSE(SceneFile::parse(std::string(100000, '['), "brackets.yaml", errors));
  ASSERT_FALSE(errors.empty());
  EXPECT_GE(errors[0].line, 1);
}

TEST(SceneFileLimits, AliasesThatMultiplyTheTreeAreRefused) {
  registerClasses();
  // Each object names the one before it twice: 2^40 objects in a few lines.
  std::string full = "objects:\n  - &a0 {name: x}\n";
  // An alias such as *a1 stands for the whole node marked &a1, so every line doubles what the line
  // before stands for while the text grows by one line.
  for (int i = 1; i <= 40; ++i) {
    std::string prev = "*a" + std::to_string(i - 1);
    full += "  - &a" + std::to_string(i) + " {name: x, children: [" + prev + ", " + prev + "]}\n";
  }
  std::vector<SceneError> errors;
  EXPECT_FALSE(SceneFile::parse(full, "laughs.yaml", errors));
  EXPECT_NE(allText(errors).find("scene too large"), std::string::npos) << allText(errors);

  errors.clear();
  // Here the list contains itself: the alias *o is inside the node it names. Following it would
  // never end, so what counts is that parse returns with an error.
  EXPECT_FALSE(SceneFile::parse("objects: &o [{name: A, children: *o}]\n", "loop.yaml", errors));
  EXPECT_FALSE(errors.empty());
}

// The same doubling through templates, without any YAML alias, so the limit has to count objects
// as templates are expanded. T0 is 1 object, T1 is 3, T15 is 65535 and T16 is 131071, which
// already passes the limit of 100000 long before T30.
TEST_F(SceneFileTest, TemplatesThatMultiplyObjectsAreRefused) {
  std::string text = "templates:\n  T0: {name: x}\n";
  for (int i = 1; i <= 30; ++i) {
    std::string prev = "T" + std::to_string(i - 1);
    text +=
        "  T" + std::to_string(i) + ": {children: [{use: " + prev + "}, {use: " + prev + "}]}\n";
  }
  text += "objects:\n  - {use: T30, name: Root}\n";
  EXPECT_FALSE(SceneFile::parse(text, "many.yaml", errors));
  // Searches all the errors for the limit's message, since the test does not require it to be the
  // only one.
  EXPECT_NE(allText(errors).find("more than 100000 objects"), std::string::npos) << allText(errors);
}

// The result is 1 when anything is wrong, not the number of errors: the second call finds two and
// still gives 1. Errors go to `out` and the totals to `summary`, so the first can be compared
// without the second.
TEST_F(SceneFileTest, CheckScenesPrintsEachErrorAndASummaryAndFails) {
  std::ostringstream out, summary;
  EXPECT_EQ(app::checkSceneFiles({kFixtures + "depot.yaml"}, out, summary), 0);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(summary.str(), "1 file, 0 errors\n");

  std::string broken = kFixtures + "broken_reference.yaml";
  std::string missing = kFixtures + "no_such_scene.yaml";
  // Only the summary is emptied between the calls, because `out` was just shown to be empty.
  summary.str("");
  EXPECT_EQ(app::checkSceneFiles({kFixtures + "depot.yaml", broken, missing}, out, summary), 1);
  // Errors come in the order the files were given. The missing file has no line or column, and it
  // still counts as one of the 3 files.
  EXPECT_EQ(out.str(), broken + ":4:28: Renderer.material: unknown material 'Chrome'\n" + missing +
                           ": cannot open the file\n");
  EXPECT_EQ(summary.str(), "3 files, 2 errors\n");
}

}  // namespace
