/*
 * Checks that the clips and controllers of a scene file reach the world, and that mistakes in them
 * are reported at the right place. One test loads a fixture, instantiates it and looks the results
 * up by name. The others run a table of faulty scenes through the parser, each wanting an error
 * with a given line and piece of text. The test classes are registered before any scene is read.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/components/animator.h"
#include "engine/scene/scene_file.h"
#include "engine/world.h"
#include "support/scene_test_classes.h"

namespace {

using engine::SceneError;
using engine::SceneFile;

// The macro must expand to a string literal, since the compiler joins it to the one after it.
const std::string kFixtures = SWITCHBACK_TEST_FIXTURES "/scenes/";

// Puts each error on its own line, so that a failed check shows what was really reported.
std::string allText(const std::vector<SceneError>& errors) {
  std::string out;
  for (const SceneError& e : errors) out += e.text() + "\n";
  return out;
}

TEST(AnimationScene, ReadsClipsAndControllersIntoTheWorld) {
  scenetest::registerClasses();
  std::vector<SceneError> errors;
  auto file = SceneFile::load(kFixtures + "barrier.yaml", errors);
  ASSERT_TRUE(file) << allText(errors);
  engine::World world;
  // The clips and controllers are looked up in the world, so the file has to be instantiated
  // first.
  file->instantiate(world);
  auto raise = world.animations.clip("Raise");
  // Asserted because the lines below dereference the result; a missing clip then ends the test
  // cleanly.
  ASSERT_TRUE(raise);
  EXPECT_FLOAT_EQ(raise->length, 1.5f);  // the last key's time, when no length is given
  ASSERT_EQ(raise->tracks.size(), 2u);   // one track entry, two properties
  EXPECT_EQ(raise->tracks[0].ease, engine::Ease::Linear);  // the track's own ease wins
  ASSERT_EQ(raise->events.size(), 2u);
  EXPECT_FLOAT_EQ(raise->events[0].time, 0.25f);  // in time order, whatever the file's
  auto gate = world.animations.controller("Gate");
  ASSERT_TRUE(gate);
  ASSERT_EQ(gate->transitions.size(), 1u);
  EXPECT_TRUE(gate->transitions[0].when[0].isBool);
  EXPECT_EQ(gate->transitions[0].when[1].intValue, 2);
  EXPECT_TRUE(world.animations.clip("Sway")->loop);
}

// The line is the one the error must name, counted from 1 within the text. The fragment is part of
// the message, so its other wording may change.
struct ErrorCase {
  const char* label;
  const char* text;
  int line;
  const char* fragment;
};

// GoogleTest prints a parameter through this operator, so a failing case shows its label instead
// of raw bytes.
std::ostream& operator<<(std::ostream& os, const ErrorCase& c) {
  return os << c.label;
}

class AnimationSceneErrors : public ::testing::TestWithParam<ErrorCase> {
 protected:
  void SetUp() override { scenetest::registerClasses(); }
};

TEST_P(AnimationSceneErrors, NameTheFileAndLine) {
  const ErrorCase& c = GetParam();
  std::vector<SceneError> errors;
  // parse() gets the text directly, and "gate.yaml" is just the name the errors have to repeat.
  EXPECT_FALSE(SceneFile::parse(c.text, "gate.yaml", errors));
  bool found = false;
  // File, line and fragment must match within a single error. Others may come with it, since one
  // mistake can lead to several.
  for (const SceneError& e : errors)
    found |= e.file == "gate.yaml" && e.line == c.line &&
             e.message.find(c.fragment) != std::string::npos;
  EXPECT_TRUE(found) << "expected line " << c.line << ": ..." << c.fragment << "...\ngot:\n"
                     << allText(errors);
}

// A clip that swings Bar, and an object to play it.
#define SWING     \
  "clips:\n"      \
  "  Swing:\n"    \
  "    tracks:\n" \
  "      - {path: Bar, rotation: [[0, [0, 0, 0]], [1, [0, 0, 90]]]}\n"

const ErrorCase kErrorCases[] = {
    {"an animator's clip that is not defined",
     SWING "objects:\n  - name: G\n    components:\n      Animator: {clip: Swung}\n", 8,
     "Animator.clip: no clip 'Swung' in `clips`"},
    {"a track path that names no child",
     SWING "objects:\n  - name: G\n    components: {Animator: {clip: Swing}}\n", 4,
     "track path 'Bar': no object 'Bar' under 'G'"},
    {"an undefined controller",
     "objects:\n  - {name: G, components: {Animator: {controller: Gate}}}\n", 2,
     "no controller 'Gate' in `controllers`"},
    {"a controller's state naming an undefined clip",
     "controllers:\n  Gate:\n    states: {Up: Raise}\nobjects: []\n", 3,
     "controller 'Gate' state 'Up': no clip 'Raise'"},
    {"an entry state the controller lacks",
     "controllers:\n  Gate: {states: {Up: ~}}\n"
     "objects:\n  - {name: G, components: {Animator: {controller: Gate, state: Down}}}\n",
     4, "controller 'Gate' has no state 'Down'"},
    {"a transition to no state",
     "controllers:\n  Gate:\n    states: {Up: ~}\n    transitions: [{from: Up, to: Down}]\n"
     "objects: []\n",
     4, "no state 'Down' to go to"},
    {"an event no behaviour has",
     "clips:\n  Ring:\n    length: 1\n    events: [{time: 1, call: Ring}]\n"
     "objects:\n  - {name: G, components: {Animator: {clip: Ring}}}\n",
     4, "no behaviour on 'G' has a method 'Ring' taking no argument"},
    {"an event after the clip's end",
     "clips:\n  Ring:\n    length: 1\n    events:\n      - {time: 2, call: Depart}\nobjects: []\n",
     5, "the event comes after the clip's end"},
    {"key times that go back",
     "clips:\n  Swing:\n    tracks:\n      - position: [[1, [0, 0, 0]],\n"
     "                   [0.5, [1, 0, 0]]]\nobjects: []\n",
     5, "key times must rise"},
    {"a colour on an object without a Renderer",
     "clips:\n  Glow:\n    tracks:\n      - {color: [[0, [1, 0, 0, 1]]]}\n"
     "objects:\n  - {name: G, components: {Animator: {clip: Glow}}}\n",
     4, "color moves a Renderer, and 'G' has none"},
    {"an unknown ease", "clips:\n  Swing: {ease: bouncy}\nobjects: []\n", 2,
     "ease is linear or smooth"},
    {"a looped clip with no length", "clips:\n  Spin: {loop: true}\nobjects: []\n", 2,
     "a looped clip needs a length above 0"},
    {"a key that is not [time, value]",
     "clips:\n  Swing:\n    tracks:\n      - {active: [true]}\nobjects: []\n", 4,
     "expected a key [time, value]"},
    {"an unknown key in a track",
     "clips:\n  Swing:\n    tracks:\n      - {size: [[0, [1, 1, 1]]]}\nobjects: []\n", 4,
     "unknown key 'size' in a track"},
    {"clips that are not a map", "clips: [Swing]\nobjects: []\n", 1,
     "clips: expected a map of clip name"},
};

// Makes one test of each table entry, so a new case needs no more than a new entry.
INSTANTIATE_TEST_SUITE_P(AnimationScene, AnimationSceneErrors, ::testing::ValuesIn(kErrorCases));

}  // namespace
