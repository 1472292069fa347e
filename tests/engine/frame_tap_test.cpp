// What a recording and a replay stand on: a tap that sees every frame and may
// give it another real time, and the input's journal of every event applied.
#include <gtest/gtest.h>

#include "test_engine.h"

namespace enginetest {
namespace {

// Counts frames, and gives each the real time it is told to.
class CountingTap : public engine::FrameTap {
 public:
  std::int64_t beforeFrame(engine::Runtime&, std::int64_t realTicks) override {
    handed.push_back(realTicks);
    return given;
  }
  void afterFrame(engine::Runtime& rt) override { framesSeen.push_back(rt.clock().frameCount()); }
  std::int64_t given = 0;
  std::vector<std::int64_t> handed;
  std::vector<std::uint64_t> framesSeen;
};

TEST(FrameTap, SeesEveryFrameAndGivesItsRealTime) {
  TestEngine e(50);
  CountingTap tap;
  tap.given = 5000;
  e.rt.setFrameTap(&tap);
  e.rt.frame();
  e.rt.frame(123);
  EXPECT_EQ(tap.handed, (std::vector<std::int64_t>{20000, 123}));
  EXPECT_EQ(tap.framesSeen.size(), 2u);
  EXPECT_EQ(e.rt.realTicks(), 10000);  // what the tap gave, not what it was handed
  e.rt.setFrameTap(nullptr);
  e.rt.frame(7);
  EXPECT_EQ(tap.handed.size(), 2u);
  EXPECT_EQ(e.rt.realTicks(), 10007);
}

TEST(FrameTap, TheJournalHoldsEveryEventInTheOrderApplied) {
  TestEngine e;
  std::vector<engine::InputEvent> journal;
  e.rt.input().setJournal(&journal);
  engine::InputEvent down;
  down.type = engine::InputEvent::Type::KeyDown;
  down.key = "Up";
  engine::InputEvent axis;
  axis.type = engine::InputEvent::Type::Axis;
  axis.key = "steer";
  axis.x = -0.25f;
  e.rt.inputBackend().inject(down);  // through the backend, at the next frame's poll
  e.rt.input().apply(axis);          // straight to the input, as a pad's axis goes
  EXPECT_EQ(journal.size(), 1u);
  e.rt.frame();
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[0].key, "steer");
  EXPECT_EQ(journal[1].key, "Up");
  e.rt.input().setJournal(nullptr);
  e.rt.input().apply(down);
  EXPECT_EQ(journal.size(), 2u);
}

}  // namespace
}  // namespace enginetest
