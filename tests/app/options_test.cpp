// The command line: its two ways of giving a value, its short forms, and the
// replay options, what goes together and what does not.
#include "app/options.h"

#include <gtest/gtest.h>

namespace {

// A case needs at least one argument, because the failure message prints the first.
struct Case {
  std::vector<std::string> args;
  const char* error;  // empty: accepted
};

// Each command line accepted, or refused with its error.
template <std::size_t N>
void expectParsed(const Case (&cases)[N]) {
  for (const Case& c : cases) {
    // Fresh options for each case keep one command line's values from leaking into the next.
    app::Options o;
    std::string error;
    bool ok = app::parseOptions(c.args, o, error);
    // Parsing must succeed exactly when no error is expected. The message itself is compared just
    // for refused lines.
    EXPECT_EQ(ok, std::string(c.error).empty()) << c.args[0] << ": " << error;
    if (!ok) {
      EXPECT_EQ(error, c.error);
    }
  }
}

TEST(Options, RecordAndReplay) {
  // An empty value, as in the second --replay case, is refused with a message of its own, not
  // taken as a file name. The conflicts are tried with --replay both before and after the other
  // option.
  const Case cases[] = {
      {{"--record", "run.rec"}, ""},
      {{"--headless", "--scenario", "a.scenario", "--record", "run.rec"}, ""},
      {{"--replay", "run.rec", "--store", "p.db"}, ""},
      {{"--record"}, "--record needs a file to record to"},
      {{"--replay", ""}, "--replay needs a recording to play"},
      {{"--record", "a.rec", "--replay", "b.rec"}, "--record and --replay cannot be used together"},
      {{"--replay", "b.rec", "--scenario", "a.scenario"},
       "--replay starts the game as its recording did; it takes no --scenario"},
      {{"--level", "3", "--replay", "b.rec"},
       "--replay starts the game as its recording did; it takes no --level"},
  };
  expectParsed(cases);
  app::Options o;
  std::string error;
  // Unlike --level and --scenario, --size may go with --replay.
  ASSERT_TRUE(app::parseOptions({"--replay", "b.rec", "--size", "640x360"}, o, error));
  EXPECT_EQ(*o.replay, "b.rec");
  EXPECT_TRUE(o.sized);
  EXPECT_NE(app::helpText().find("--record FILE"), std::string::npos);
  EXPECT_NE(app::helpText().find("--replay FILE"), std::string::npos);
}

TEST(Options, AValueFollowsItsOptionOrIsJoinedToItWithAnEqualsSign) {
  const Case cases[] = {
      {{"--level=3", "--fps=30", "--store=p.db", "--size=800x600"}, ""},
      {{"--scenario=a=b.scenario"}, ""},
      {{"-V"}, ""},
      {{"-h"}, ""},
      {{"--level="}, "--level needs a level number"},
      {{"--level=11"}, "--level takes a level number from 1 to 10, not '11'"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--lvel", "3"}, "unknown option '--lvel' (did you mean '--level'?)"},
      {{"--banana"}, "unknown option '--banana'"},
      {{"-level=3"}, "unknown option '-level=3'"},
      // The smallest window the screens are laid out for, and no smaller.
      {{"--size=640x360"}, ""},
      {{"--size=639x360"},
       "--size takes WIDTHxHEIGHT in pixels, from 640x360 to 16384x16384, not '639x360'"},
      {{"--size", "1280x359"},
       "--size takes WIDTHxHEIGHT in pixels, from 640x360 to 16384x16384, not '1280x359'"},
  };
  expectParsed(cases);
  app::Options o;
  std::string error;
  ASSERT_TRUE(app::parseOptions({"--level=3", "--scenario=a=b.scenario", "-V"}, o, error));
  EXPECT_EQ(o.level, 3);
  EXPECT_EQ(*o.scenario, "a=b.scenario");
  EXPECT_TRUE(o.version);
  ASSERT_TRUE(app::parseOptions({"--check=a.yaml", "b.yaml"}, o, error));
  EXPECT_EQ(o.check, (std::vector<std::string>{"a.yaml", "b.yaml"}));
  // What a user looks for in the help: the short forms and the environment.
  for (const char* s : {"-h, --help", "-V, --version", "SWITCHBACK_STORE", "SWITCHBACK_CONTENT"})
    EXPECT_NE(app::helpText().find(s), std::string::npos) << s;
}

}  // namespace
