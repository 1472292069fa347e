// The replay file's writer and reader: what is written reads back exactly.
#include "app/replay/replay_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using replay::Action;
using Type = engine::InputEvent::Type;

// The defaults let a caller name only what its event type uses. A focus event passes just the type
// and keeps an empty key, pointer 0 and position 0, 0, which must also read back unchanged.
Action event(Type type, std::string key = {}, int pointer = 0, float x = 0, float y = 0) {
  Action a;
  a.kind = Action::Kind::Event;
  a.event.type = type;
  a.event.key = std::move(key);
  a.event.pointer = pointer;
  a.event.x = x;
  a.event.y = y;
  return a;
}

// Builds the kinds that need no more than a value and a path. Hold, Drive and Size carry other
// fields, so everyKind fills those in by hand.
Action of(Action::Kind kind, float value = 0, std::vector<int> path = {}) {
  Action a;
  a.kind = kind;
  a.value = value;
  a.path = std::move(path);
  return a;
}

// A recording with every kind of action and values that text could round off.
replay::Recording everyKind() {
  replay::Recording r;
  r.header.gameVersion = "9.8.7";
  r.header.fps = 144;
  r.header.width = 1920;
  r.header.height = 1080;
  // The bool tells which of the two numbers counts: the first two entries hold integers, one of
  // them negative, and the last holds the float 0.1, which binary cannot store exactly.
  r.header.stored = {{"control", false, 1, 0}, {"Coin", false, -5, 0}, {"level", true, 0, 0.1f}};
  r.header.start = {{"levelNo", 3}, {"steering", 1.25}};
  replay::Frame first;
  first.ticks = 16667;
  first.actions.push_back(of(Action::Kind::Load, 2));
  first.actions.push_back(event(Type::KeyDown, "AC Back"));
  // The key is a quote followed by a backslash, so it survives only if the writer escapes both and
  // the reader undoes it. The key before it holds a space, which must not split it into two words.
  first.actions.push_back(event(Type::KeyUp, "\"\\"));
  first.actions.push_back(event(Type::PointerDown, {}, 1073741824, 0.1f, 719.999f));
  first.actions.push_back(event(Type::PointerMove, {}, 0, -3.0e-7f, 1e5f));
  // Neither third has a finite decimal form, so the text needs enough digits (nine significant
  // ones suffice for a float) to give back the very same value.
  first.actions.push_back(event(Type::PointerUp, {}, 3, 1.0f / 3.0f, 2.0f / 3.0f));
  first.actions.push_back(event(Type::FocusLost));
  first.actions.push_back(event(Type::FocusGained));
  first.actions.push_back(event(Type::Axis, "steer", 0, -0.123456789f));
  Action hold;
  hold.kind = Action::Kind::Hold;
  hold.held = {0.1f, 0.2f, -1.0f, 0.7f, 1.0f};
  first.actions.push_back(hold);
  first.actions.push_back(of(Action::Kind::Back));
  first.actions.push_back(of(Action::Kind::Press, 0, {6, 0, 2}));
  first.actions.push_back(of(Action::Kind::Slide, 0.3f, {0}));
  first.actions.push_back(of(Action::Kind::Autopilot, 1));
  Action drive;
  drive.kind = Action::Kind::Drive;
  drive.step = 2;
  drive.held = {0.999999f, 0, 0.3f, 0, 0};
  first.actions.push_back(drive);
  Action size;
  size.kind = Action::Kind::Size;
  size.width = 384;
  size.height = 216;
  first.actions.push_back(size);
  r.frames.push_back(first);
  // A frame with no time and no actions still has to be written and counted, or every later frame
  // would move up by one.
  replay::Frame idle;
  idle.ticks = 0;
  r.frames.push_back(idle);
  r.summary = "replay: level 3 complete, coins 1000, bus at 1.000 2.000 \"3\"";
  return r;
}

std::filesystem::path tempFile(const char* name) {
  return std::filesystem::temp_directory_path() / name;
}

// Compares every field whatever the kind, so a value that strays into a field its kind does not
// use is caught too. Floats are compared with ==, without tolerance: a replay has to feed in the
// same numbers, not close ones.
bool sameAction(const Action& a, const Action& b) {
  return a.kind == b.kind && a.event.type == b.event.type && a.event.key == b.event.key &&
         a.event.pointer == b.event.pointer && a.event.x == b.event.x && a.event.y == b.event.y &&
         a.held.throttle == b.held.throttle && a.held.brake == b.held.brake &&
         a.held.steer == b.held.steer && a.held.accelerator == b.held.accelerator &&
         a.held.gear == b.held.gear && a.path == b.path && a.value == b.value &&
         a.width == b.width && a.height == b.height && a.step == b.step;
}

TEST(ReplayFile, WhatIsWrittenReadsBackExactly) {
  const replay::Recording written = everyKind();
  const auto file = tempFile("switchback_replay_round_trip.rec");
  std::string error;
  {
    // The inner block destroys the writer before the file is looked for and read.
    auto w = replay::Writer::open(file, error);
    ASSERT_TRUE(w) << error;
    w->header(written.header);
    for (std::size_t i = 0; i < written.frames.size(); ++i) w->frame(written.frames[i]);
    // Until it is whole, the recording is beside its place, not in it.
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_TRUE(w->end(long(written.frames.size()), written.summary, error)) << error;
  }
  // The += adds to the name itself, giving a sibling ending in .rec.part, where /= would name an
  // entry inside a directory.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(file) += ".part"));
  replay::Recording read;
  replay::ReadError why;
  ASSERT_TRUE(replay::readRecording(file, "9.8.7", read, why)) << why.line;
  // Removed before the comparisons, because a failing ASSERT leaves the test at once and would
  // leave the file behind.
  std::filesystem::remove(file);

  EXPECT_EQ(read.header.fps, 144);
  EXPECT_EQ(read.header.width, 1920);
  EXPECT_EQ(read.header.height, 1080);
  ASSERT_EQ(read.header.stored.size(), 3u);
  EXPECT_EQ(read.header.stored[1].key, "Coin");
  EXPECT_EQ(read.header.stored[1].intValue, -5);
  EXPECT_TRUE(read.header.stored[2].isFloat);
  EXPECT_EQ(read.header.stored[2].floatValue, 0.1f);
  ASSERT_EQ(read.header.start.size(), 2u);
  EXPECT_EQ(read.header.start[1].name, "steering");
  EXPECT_EQ(read.header.start[1].value, 1.25);
  ASSERT_EQ(read.frames.size(), written.frames.size());
  for (std::size_t i = 0; i < written.frames.size(); ++i) {
    EXPECT_EQ(read.frames[i].ticks, written.frames[i].ticks);
    // Must stop here on a mismatch, since the loop below indexes both lists by the written count.
    ASSERT_EQ(read.frames[i].actions.size(), written.frames[i].actions.size());
    for (std::size_t j = 0; j < written.frames[i].actions.size(); ++j)
      EXPECT_TRUE(sameAction(read.frames[i].actions[j], written.frames[i].actions[j]))
          << "frame " << i + 1 << ", action " << j + 1 << ": " << replay::frameLine(read.frames[i]);
  }
  EXPECT_EQ(read.summary, written.summary);
}

// A long recording read for playing costs about its own size, not many times
// it: its frames stay lines of text until each is played.
TEST(ReplayFile, ALongRecordingIsReadInLittleMoreThanItsSize) {
  std::string text = "switchback-replay 1 0.1.0\nframes\n";
  const int frames = 100000;
  for (int i = 0; i < frames; ++i)
    text += "16667 pm 1 " + std::to_string(i % 1280) + " 20 kd \"Up\"\n";
  text += "end " + std::to_string(frames) + "\nsummary \"\"\n";
  replay::Recording r;
  replay::ReadError why;
  ASSERT_TRUE(replay::parseRecording("long.rec", text, "0.1.0", r, why)) << why.line;
  ASSERT_EQ(r.frames.size(), std::size_t(frames));
  // Each line takes 24 to 27 bytes, so the limit is about 50 bytes a frame, too little to keep two
  // decoded actions with their strings and paths.
  EXPECT_LT(r.frames.bytes(), 2 * text.size());
  const replay::Frame last = r.frames[frames - 1];
  ASSERT_EQ(last.actions.size(), 2u);
  // Frame index 99999 gives 99999 % 1280 = 159, so a lookup that is off by one frame shows up as
  // another x.
  EXPECT_EQ(last.actions[0].event.x, float((frames - 1) % 1280));
  EXPECT_EQ(last.actions[1].event.key, "Up");
}

TEST(ReplayFile, ARecordingOfAnotherVersionIsAMismatchNotDamage) {
  replay::Recording r;
  replay::ReadError why;
  EXPECT_FALSE(replay::parseRecording("old.rec", "switchback-replay 1 0.0.9\nframes\nend 0\n",
                                      "0.1.0", r, why));
  EXPECT_TRUE(why.versionMismatch);
  // Searching backwards from position 0 makes this a prefix test; the wording after the version is
  // left free.
  EXPECT_EQ(why.line.rfind("old.rec:1: recorded by switchback 0.0.9", 0), 0u) << why.line;
  // The same why is passed again while still holding the mismatch from the first call, so the
  // check below also shows that the flag is cleared. The bad frame is the text's third line but
  // the first frame, hence both numbers in the error.
  EXPECT_FALSE(replay::parseRecording("bad.rec", "switchback-replay 1 0.1.0\nframes\n16666 kd\n",
                                      "0.1.0", r, why));
  EXPECT_FALSE(why.versionMismatch);
  EXPECT_EQ(why.line, "bad.rec:3: frame 1: 'kd' needs 1 more words");
}

}  // namespace
