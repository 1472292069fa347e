// The command line's replay options: what goes together and what does not.
#include "app/options.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  std::vector<std::string> args;
  const char* error;  // empty: accepted
};

TEST(Options, RecordAndReplay) {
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
  for (const Case& c : cases) {
    app::Options o;
    std::string error;
    bool ok = app::parseOptions(c.args, o, error);
    EXPECT_EQ(ok, std::string(c.error).empty()) << c.args[0] << ": " << error;
    if (!ok) {
      EXPECT_EQ(error, c.error);
    }
  }
  app::Options o;
  std::string error;
  ASSERT_TRUE(app::parseOptions({"--replay", "b.rec", "--size", "640x360"}, o, error));
  EXPECT_EQ(*o.replay, "b.rec");
  EXPECT_TRUE(o.sized);
  EXPECT_NE(app::helpText().find("--record FILE"), std::string::npos);
  EXPECT_NE(app::helpText().find("--replay FILE"), std::string::npos);
}

}  // namespace
